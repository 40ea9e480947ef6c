/*
 * Draws the family chart in the genetics panel's own units, scaled into whatever rectangle it is
 * given. markerBox and memberBox hold the fixed layout of every member slot. paint asks the
 * pedigree for all statuses once, then draws the member pictures (when asked), each present
 * member's marker and risk words, and the joined notes. PedigreeChartView is the screen's layer:
 * it calls paint with withMembers false, because the screen shows the member pictures as its own
 * buttons underneath. The view keeps references to the pedigree and language, so both must outlive
 * it.
 */
#include "genetics/ui/pedigreechart.h"

#include "app/core/language.h"
#include "app/ui/palette.h"
#include "genetics/core/genetictext.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace PedigreeChart {

namespace {

// Side of a marker's square, in panel units.
constexpr double kMarker = 15;
// Left edges of the sibling picture boxes, 48 units apart; markerBox and memberBox both index them
// by slot.
const double kSiblingX[Pedigree::SiblingSlots] = {113, 161, 209, 257};
const double kChildX[Pedigree::ChildSlots] = {25, 73, 121, 169, 217};

// Each picture is an SVG resource under the genetics overlay folder; the name is the file's base
// name.
QString art(const char *name)
{
    return QStringLiteral(":/overlays/genetics/%1.svg").arg(QLatin1String(name));
}

// Where a member's risk words go, in panel units, and how they align.
QRectF labelBox(int member, Qt::Alignment *align)
{
    // Every label is placed from the member's marker, so moving a marker in markerBox moves its
    // words with it.
    const QRectF m = markerBox(member);
    *align = Qt::AlignHCenter | Qt::AlignTop;
    if (member == Pedigree::Father) {
        *align = Qt::AlignRight | Qt::AlignVCenter;
        // The father's words sit to his left, ending 2 units before his marker and vertically
        // centred on it.
        return {m.left() - 56, m.top(), 54, m.height()};
    }
    if (member == Pedigree::Mother) {
        *align = Qt::AlignLeft | Qt::AlignVCenter;
        return {m.right() + 2, m.top(), 60, m.height()};
    }
    // Anyone else gets a 48-wide, 10-high box centred under the marker; for the patient's marker
    // at (25, 296) that is (8.5, 311.5, 48, 10).
    return {m.center().x() - 24, m.bottom() + 0.5, 48, 10};
}

void drawMarker(QPainter &p, const QRectF &box, const Pedigree::Status &status)
{
    using State = Pedigree::State;
    const QColor crimson = Palette::crimson();
    const QColor brown = Palette::brown();
    // Inset by half the 1.5-unit outline so the stroke stays inside the box.
    const QRectF r = box.adjusted(0.75, 0.75, -0.75, -0.75);
    const QPointF c = r.center();
    // Half-length of the plus and minus strokes: 0.28 of the inset width, about 3.8 units for a
    // 13.5-unit circle.
    const double arm = r.width() * 0.28;
    QPen outline(brown, 1.5);
    // Pen, brush and font are changed here without saving; paint sets its own font before each
    // label and restores the painter at the end.
    switch (status.state) {
    case State::VariantFound:
        p.setPen(outline);
        p.setBrush(crimson);
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
        break;
    case State::NoVariant:
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.setPen(QPen(brown, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        break;
    // The dashed ring with a question mark stands for a suspected member with no result yet.
    case State::Suspected: {
        QPen dashed(crimson, 1.5, Qt::DashLine);
        p.setPen(dashed);
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(crimson);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case State::AtRisk:
    case State::LikelySource:
    case State::PossibleSource:
        p.setPen(QPen(crimson, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        if (status.state != State::AtRisk) {
            // A parent to test: the ring with an exclamation mark.
            QFont f = p.font();
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
            p.setPen(crimson);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("!"));
        }
        break;
    // Absent and no-known-risk members get no marker at all.
    case State::Absent:
    case State::NoKnownRisk: break;
    }
}

} // namespace

QRectF markerBox(int member)
{
    // Fixed members first; any other index is a sibling when below FirstChild and a child
    // otherwise.
    switch (member) {
    case Pedigree::Father: return {117, 200, kMarker, kMarker};
    case Pedigree::Mother: return {185, 200, kMarker, kMarker};
    case Pedigree::Patient: return {25, 296, kMarker, kMarker};
    case Pedigree::Partner: return {73, 288, kMarker, kMarker};
    default: break;
    }
    if (member < Pedigree::FirstChild)
        return {kSiblingX[member - Pedigree::FirstSibling] + 17, 296, kMarker, kMarker};
    return {kChildX[member - Pedigree::FirstChild] + 17, 464, kMarker, kMarker};
}

QRectF memberBox(int member)
{
    switch (member) {
    case Pedigree::Patient: return {9, 224, 48, 70};
    case Pedigree::Partner: return {57, 216, 48, 70};
    case Pedigree::Father: return {108, 128, 33, 73};
    case Pedigree::Mother: return {174, 128, 37, 73};
    default: break;
    }
    if (member < Pedigree::FirstChild)
        return {kSiblingX[member - Pedigree::FirstSibling], 224, 48, 70};
    return {kChildX[member - Pedigree::FirstChild], 392, 48, 70};
}

void paint(QPainter &painter, const QRectF &target, const Pedigree &pedigree, const Language &language,
           bool withMembers)
{
    using Sex = Pedigree::Sex;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // Each axis is scaled separately, so a target not in the panel's 305:559 proportion stretches
    // the chart. For a 610 x 1118 target both factors are 2.
    painter.scale(target.width() / PanelWidth, target.height() / PanelHeight);

    const auto statuses = pedigree.statuses();
    if (withMembers) {
        // The parents belong to the screen's picture; a printout draws them.
        if (pedigree.descentArrow())
            QSvgRenderer(art("descent-arrow")).render(&painter, QRectF(8, 280, 97, 105));
        // Members with no sex have no slot in use and get no picture.
        for (int m = 0; m < Pedigree::MemberCount; ++m) {
            const Sex sex = pedigree.sexOf(m);
            if (sex == Sex::None)
                continue;
            const bool male = sex == Sex::Male;
            // Patient, children and everyone else each have their own male and female artwork.
            const char *name = m == Pedigree::Patient       ? (male ? "patient-male" : "patient-female")
                               : m >= Pedigree::FirstChild ? (male ? "child-male" : "child-female")
                                                            : (male ? "male" : "female");
            QSvgRenderer(art(name)).render(&painter, memberBox(m));
        }
    }

    QFont font = painter.font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPixelSize(7);
    font.setBold(true);
    for (int m = 0; m < Pedigree::MemberCount; ++m) {
        const Pedigree::Status &status = statuses[std::size_t(m)];
        // Absent members get neither marker nor words.
        if (status.state == Pedigree::State::Absent)
            continue;
        drawMarker(painter, markerBox(m), status);
        const QString label = GeneticText::chartLabel(status, language);
        if (label.isEmpty())
            continue;
        Qt::Alignment align;
        const QRectF box = labelBox(m, &align);
        painter.setFont(font);
        // A white halo keeps the words legible over the pictures.
        const QRectF used = painter.boundingRect(box, int(align), label).adjusted(-1, 0, 1, 0);
        painter.setPen(Qt::NoPen);
        // White at alpha 215 lets the picture show faintly through the halo.
        painter.setBrush(QColor(255, 255, 255, 215));
        painter.drawRoundedRect(used, 2, 2);
        painter.setPen(Palette::crimson());
        painter.drawText(box, int(align), label);
    }

    const QStringList notes = GeneticText::notes(pedigree, language);
    if (!notes.isEmpty()) {
        font.setPixelSize(7);
        painter.setFont(font);
        painter.setPen(Palette::crimson());
        // The notes go in a fixed 98 x 30 box at the upper left and wrap within it; text longer
        // than the box is not shrunk.
        painter.drawText(QRectF(8, 122, 98, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         notes.join(QLatin1Char(' ')));
    }
    // Restores the pen, brush, font and transform changed above and in drawMarker.
    painter.restore();
}

} // namespace PedigreeChart

PedigreeChartView::PedigreeChartView(const Pedigree &pedigree, const Language &language, QWidget *parent)
    : QWidget(parent), m_pedigree(pedigree), m_language(language)
{
    setObjectName(QStringLiteral("PedigreeChart"));
    // Clicks pass through to the member pictures and hot spots below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PedigreeChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole widget rectangle is the target, so the chart follows the widget's size.
    PedigreeChart::paint(painter, QRectF(rect()), m_pedigree, m_language, false);
}
