/*
 * Draws a printable pedigree of a Family, with risk figures from a FamilyRisk, and exports it as
 * SVG or PNG. makeScene takes the layout from layOutPedigree and converts it to design pixels. It
 * widens the page to fit the legend, centres the pedigree over it and stacks the legend rows
 * underneath. sceneToTarget fits that scene into any rectangle with its aspect kept. drawScene
 * paints connecting lines, member symbols and words, generation numerals, then the legend. Every
 * public function rebuilds the scene from the family and language, so sizes, symbol rectangles and
 * drawings agree for the same inputs. Exports render into memory first and write the file in one
 * step.
 */
#include "genetics/ui/pedigreedrawing.h"

#include "app/core/safefile.h"
#include "app/core/texts.h"
#include "app/ui/palette.h"
#include "genetics/core/pedigreelayout.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace genetics {

namespace {

// The drawing is made in design pixels, DesignUnit to one layout unit, and
// scaled as a whole into the target: fonts keep whole pixel sizes there.
constexpr double DesignUnit = 40;
// 600 design pixels: a narrow pedigree still gets this width so the legend fits.
constexpr double LegendMinWidth = 15 * DesignUnit;
// At 960 design pixels or more the legend splits into two columns.
constexpr double LegendTwoColumns = 24 * DesignUnit;
// Width reserved for a legend row's sample: 64 design pixels, room for two side-by-side symbols.
constexpr double LegendGlyph = 1.6 * DesignUnit;
constexpr double LegendRowGap = 9;
// The sample symbols of the legend.
constexpr double LegendSymbol = 0.55 * DesignUnit;

QColor ink() { return Palette::darkBlue(); }
QColor riskInk() { return Palette::crimson(); }

QFont drawingFont(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont labelFont() { return drawingFont(13); }
QFont yearsFont() { return drawingFont(12); }
QFont testFont() { return drawingFont(13, true); }
QFont riskFont() { return drawingFont(12, false, true); }
QFont numberFont() { return drawingFont(10); }
QFont numeralFont() { return drawingFont(17, true); }
QFont legendFont() { return drawingFont(12); }

// A percentage: whole where it is whole, else to a tenth, with the decimal
// mark of the language.
QString percent(double fraction, const Language &language)
{
    // Rounds to tenths of a percent: 0.125 gives 125, shown as "12.5"; 0.5 gives 500, shown as
    // "50"; 0.3333 gives 333, shown as "33.3".
    const double tenths = std::round(fraction * 1000.0);
    QString text = std::fmod(tenths, 10.0) == 0 ? QString::number(tenths / 10.0, 'f', 0)
                                                : QString::number(tenths / 10.0, 'f', 1);
    // The comma replaces the dot only after formatting, so grouping separators never appear.
    if (language.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The risk figure of an untested member at risk; empty for anyone else.
QString riskFigure(const Family &family, const FamilyRisk &risk, int m, const Language &language)
{
    // A risk too complex to compute, a risk list not matching the family's size, or a member with
    // a recorded result gives no figure.
    if (risk.tooComplex || int(risk.members.size()) != family.size() || family.at(m).test != TestResult::Untested)
        return {};
    const MemberRisk &r = risk.members[std::size_t(m)];
    if (r.tested)
        return {};
    if (r.high > 0) {
        // Low and high are compared as printed, so 0.249 and 0.251 both show "25" and give one
        // figure rather than a range.
        if (percent(r.low, language) == percent(r.high, language))
            return language.text(TextId::PedigreeRiskPercent).arg(percent(r.high, language));
        return language.text(TextId::PedigreeRiskRange).arg(percent(r.low, language), percent(r.high, language));
    }
    // A zero upper bound still gets words when the risk is low but not zero; otherwise nothing is
    // shown.
    if (r.lowButNotZero)
        return language.text(TextId::PedigreeRiskLow);
    return {};
}

// The sample drawn at the start of a legend row; None leaves the row as words only.
enum class Glyph { Filled, Dot, Open, Tested, Deceased, Proband, Risk, None };

struct LegendItem
{
    Glyph glyph;
    QString text;
    QRectF glyphBox; // design pixels
    QRectF textBox;
};

// Everything placed, in design pixels: the pedigree from the top left, the
// legend under it.
struct Scene
{
    PedigreeLayout layout;
    std::vector<LegendItem> legend;
    double pedigreeLeft = 0; // the pedigree is centred over a wider legend
    double legendTop = 0;
    QSizeF size;
};

Scene makeScene(const Family &family, const Language &language)
{
    Scene scene;
    scene.layout = layOutPedigree(family);
    // Layout units become design pixels here; the page is never narrower than LegendMinWidth.
    const double width = std::max(scene.layout.size.width() * DesignUnit, LegendMinWidth);
    scene.pedigreeLeft = (width - scene.layout.size.width() * DesignUnit) / 2;
    scene.legendTop = scene.layout.size.height() * DesignUnit;

    // The legend's rows, in reading order; with two columns the first four fill the left column.
    const std::pair<Glyph, TextId> items[] = {
        {Glyph::Filled, TextId::PedigreeLegendFilled},     {Glyph::Dot, TextId::PedigreeLegendDot},
        {Glyph::Open, TextId::PedigreeLegendOpen},         {Glyph::Tested, TextId::PedigreeLegendTested},
        {Glyph::Deceased, TextId::PedigreeLegendDeceased}, {Glyph::Proband, TextId::PedigreeLegendProband},
        {Glyph::Risk, TextId::PedigreeLegendRisk},         {Glyph::None, TextId::PedigreeLegendYears},
    };
    const int count = int(std::size(items));
    const int columns = width >= LegendTwoColumns ? 2 : 1;
    const double margin = PedigreeLayout::Margin * DesignUnit;
    const double columnGap = DesignUnit;
    // Columns split the width inside the margins, less one DesignUnit between them.
    const double columnWidth = (width - 2 * margin - (columns - 1) * columnGap) / columns;
    const double textWidth = columnWidth - LegendGlyph - 8;
    const QFontMetricsF metrics(legendFont());
    // Rounds up: 8 items give 8 rows in one column or 4 in each of two.
    const int perColumn = (count + columns - 1) / columns;
    double bottom = scene.legendTop;
    for (int column = 0; column < columns; ++column) {
        double y = scene.legendTop + margin / 2 + 4;
        const double x = margin + column * (columnWidth + columnGap);
        for (int k = column * perColumn; k < std::min(count, (column + 1) * perColumn); ++k) {
            LegendItem item;
            item.glyph = items[k].first;
            item.text = language.text(items[k].second);
            const QRectF wrapped =
                metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft, item.text);
            // The first line of the words level with the sample symbol.
            const double lead = std::max(0.0, (LegendSymbol - metrics.height()) / 2);
            // A row is never shorter than the sample symbol, so glyphs of neighbouring rows do not
            // touch.
            const double height = std::max(wrapped.height() + lead, LegendSymbol);
            item.glyphBox = QRectF(x, y, LegendGlyph, LegendSymbol);
            item.textBox = QRectF(x + LegendGlyph + 8, y + lead, textWidth, wrapped.height());
            scene.legend.push_back(item);
            y += height + LegendRowGap;
        }
        // The scene ends below the longer column.
        bottom = std::max(bottom, y);
    }
    // Half a margin of space is left under the last legend row.
    scene.size = QSizeF(width, bottom + margin / 2);
    return scene;
}

// Design pixels to the target: scaled to fit, aspect kept, centred.
QTransform sceneToTarget(const Scene &scene, const QRectF &target)
{
    // An empty scene or target gives a zero-scale transform, so anything drawn collapses to a
    // point and nothing shows.
    if (scene.size.isEmpty() || target.isEmpty())
        return QTransform::fromScale(0, 0);
    // The smaller factor fits both ways. A 600 x 800 scene in a 300 x 600 target scales by 0.5 to
    // 300 x 400, with dy = 100 centring it vertically.
    const double scale = std::min(target.width() / scene.size.width(), target.height() / scene.size.height());
    const double dx = target.left() + (target.width() - scene.size.width() * scale) / 2;
    const double dy = target.top() + (target.height() - scene.size.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

QRectF design(const QRectF &units)
{
    return QRectF(units.left() * DesignUnit, units.top() * DesignUnit, units.width() * DesignUnit,
                  units.height() * DesignUnit);
}

QPointF design(const QPointF &units) { return units * DesignUnit; }

// Widths are given in layout units: the default 0.05 is 2 design pixels.
QPen linePen(double widthUnits = 0.05)
{
    QPen pen(ink(), widthUnits * DesignUnit);
    pen.setCapStyle(Qt::FlatCap);
    // Miter joins keep the corners of polyline elbows square.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

enum class Fill { Open, Filled, Dot };

void drawSymbol(QPainter &painter, const QRectF &box, Sex sex, Fill fill, bool deceased)
{
    painter.setPen(linePen(0.06));
    painter.setBrush(fill == Fill::Filled ? QBrush(ink()) : QBrush(Qt::white));
    // Male draws a square; every other sex draws a circle.
    if (sex == Sex::Male)
        painter.drawRect(box);
    else
        painter.drawEllipse(box);
    // The dot has a radius of 0.14 of the symbol's width.
    if (fill == Fill::Dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink());
        const double r = box.width() * 0.14;
        painter.drawEllipse(box.center(), r, r);
    }
    // The deceased stroke runs from lower left to upper right, overshooting each corner by 0.28 of
    // the width.
    if (deceased) {
        const double over = box.width() * 0.28;
        painter.setPen(linePen(0.06));
        painter.drawLine(QPointF(box.left() - over, box.bottom() + over), QPointF(box.right() + over, box.top() - over));
    }
}

// The proband's arrow at the lower left, pointing at the symbol, with P at
// its tail.
void drawProbandArrow(QPainter &painter, const QRectF &box, const Language &language)
{
    const double u = box.width();
    // The tip sits just outside the symbol's lower-left corner and the tail further down and to
    // the left, both in proportion to the symbol's width.
    const QPointF tip(box.left() - 0.03 * u, box.bottom() + 0.03 * u);
    const QPointF tail(box.left() - 0.6 * u, box.bottom() + 0.55 * u);
    const QLineF shaft(tail, tip);
    // Unit vectors along and across the shaft place the head's corners.
    const QPointF along = (tip - tail) / shaft.length();
    const QPointF across(-along.y(), along.x());
    const double head = 0.22 * u;
    const QPointF base = tip - along * head;
    painter.setPen(linePen(0.05));
    // The shaft stops at the head's base, so its flat cap does not poke through the filled
    // triangle.
    painter.drawLine(tail, base);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(base + across * head * 0.45);
    arrow.lineTo(base - across * head * 0.45);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink());
    painter.drawPath(arrow);
    painter.setPen(ink());
    painter.setFont(testFont());
    // The letter's box lies left of the tail, right-aligned against it and vertically centred on
    // it.
    painter.drawText(QRectF(tail.x() - 0.5 * u, tail.y() - 0.3 * u, 0.45 * u, 0.6 * u),
                     Qt::AlignRight | Qt::AlignVCenter, language.text(TextId::PedigreeProband));
}

Fill fillOf(const FamilyMember &member)
{
    // Only a found variant fills a symbol; a female with no organ involvement gets the dot rather
    // than a full fill.
    if (member.test != TestResult::VariantFound)
        return Fill::Open;
    if (member.sex == Sex::Male || member.organInvolvement)
        return Fill::Filled;
    return Fill::Dot;
}

// The words under a symbol, one centred line each, from the top of the band.
void drawWords(QPainter &painter, const QRectF &band, const std::vector<std::pair<QFont, QString>> &lines,
               const std::vector<QColor> &colours)
{
    double y = band.top();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QFontMetricsF metrics(lines[k].first);
        // Each line is cut with an ellipsis to the band's width; lines are stacked without any
        // check against the band's height.
        const QString text = metrics.elidedText(lines[k].second, Qt::ElideRight, band.width());
        painter.setFont(lines[k].first);
        // colours is indexed alongside lines, so it must hold at least as many entries.
        painter.setPen(colours[k]);
        painter.drawText(QRectF(band.left(), y, band.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         text);
        y += metrics.height();
    }
}

void drawMember(QPainter &painter, const Family &family, const FamilyRisk &risk, const Language &language,
                const PedigreeLayout::Member &place, int m)
{
    const FamilyMember &member = family.at(m);
    const QRectF box = design(place.symbol);
    drawSymbol(painter, box, member.sex, fillOf(member), member.deceased);
    if (m == family.proband)
        drawProbandArrow(painter, box, language);

    // The member's number at the upper left.
    painter.setFont(numberFont());
    painter.setPen(ink());
    // The member's number goes in a box left of and above the symbol, aligned to its lower right
    // so it sits near the corner.
    painter.drawText(QRectF(box.left() - 0.8 * DesignUnit, box.top() - 0.4 * DesignUnit, 0.72 * DesignUnit,
                            0.42 * DesignUnit),
                     Qt::AlignRight | Qt::AlignBottom, QString::number(place.number));

    std::vector<std::pair<QFont, QString>> lines;
    std::vector<QColor> colours;
    // Line order under the symbol: test result, label, death age or birth year, then risk figure.
    if (member.test == TestResult::VariantFound || member.test == TestResult::NoVariant) {
        lines.emplace_back(testFont(), language.text(member.test == TestResult::VariantFound
                                                         ? TextId::PedigreeVariantFound
                                                         : TextId::PedigreeNoVariant));
        colours.push_back(ink());
    }
    if (!member.label.trimmed().isEmpty()) {
        lines.emplace_back(labelFont(), member.label.trimmed());
        colours.push_back(Qt::black);
    }
    // An age at death of zero or more wins over the birth year; a negative age falls back to the
    // birth year when that is positive.
    if (member.deceased && member.ageAtDeath >= 0) {
        lines.emplace_back(yearsFont(), language.text(TextId::PedigreeDied).arg(member.ageAtDeath));
        colours.push_back(Qt::black);
    } else if (member.birthYear > 0) {
        lines.emplace_back(yearsFont(), language.text(TextId::PedigreeBorn).arg(member.birthYear));
        colours.push_back(Qt::black);
    }
    const QString figure = riskFigure(family, risk, m, language);
    if (!figure.isEmpty()) {
        lines.emplace_back(riskFont(), figure);
        colours.push_back(riskInk());
    }
    drawWords(painter, design(place.text), lines, colours);
}

void drawLines(QPainter &painter, const PedigreeLayout &layout)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen());
    for (const PedigreeLayout::Line &line : layout.lines) {
        QPolygonF polyline;
        for (const QPointF &point : line.points)
            polyline << design(point);
        // Ordinary lines are drawn as laid out; only consanguineous ones are doubled.
        if (line.kind != PedigreeLayout::LineKind::Consanguineous) {
            painter.drawPolyline(polyline);
            continue;
        }
        // Partners related by blood: two lines, one each side of where one
        // would go.
        for (int side : {-1, 1}) {
            QPolygonF shifted;
            for (int k = 0; k < polyline.size(); ++k) {
                // The direction at each point runs from its previous to its next neighbour,
                // clamped at the ends, so both copies stay parallel round corners.
                const QPointF from = polyline[std::max(0, k - 1)];
                const QPointF to = polyline[std::min(int(polyline.size()) - 1, k + 1)];
                const QLineF direction(from, to);
                // A zero-length direction (repeated points) falls back to a vertical offset rather
                // than dividing by zero.
                const QPointF normal = direction.length() > 0
                                           ? QPointF(-direction.dy(), direction.dx()) / direction.length()
                                           : QPointF(0, 1);
                // Each copy is 0.07 units, 2.8 design pixels, off the centre line.
                shifted << polyline[k] + normal * (side * 0.07 * DesignUnit);
            }
            painter.drawPolyline(shifted);
        }
    }
}

void drawLegendGlyph(QPainter &painter, const LegendItem &item, const Language &language)
{
    const double s = LegendSymbol;
    const QRectF box = item.glyphBox;
    const double y = box.top();
    // Two sample slots in the glyph area; rows showing one symbol use the right slot.
    const QRectF left(box.left() + 0.1 * DesignUnit, y, s, s);
    const QRectF right(left.right() + 0.2 * DesignUnit, y, s, s);
    switch (item.glyph) {
    case Glyph::Filled:
        drawSymbol(painter, left, Sex::Male, Fill::Filled, false);
        drawSymbol(painter, right, Sex::Female, Fill::Filled, false);
        break;
    case Glyph::Dot: drawSymbol(painter, right, Sex::Female, Fill::Dot, false); break;
    case Glyph::Open:
        drawSymbol(painter, left, Sex::Male, Fill::Open, false);
        drawSymbol(painter, right, Sex::Female, Fill::Open, false);
        break;
    case Glyph::Deceased: drawSymbol(painter, right, Sex::Male, Fill::Open, true); break;
    case Glyph::Proband: {
        // An unseen symbol placed so that the arrow and its P sit level
        // with the words.
        const double middle = y + s / 2;
        drawProbandArrow(painter, QRectF(box.left() + 1.3 * s, middle - 1.275 * s, s, s), language);
        break;
    }
    case Glyph::Tested:
    case Glyph::Risk: {
        const bool tested = item.glyph == Glyph::Tested;
        painter.setFont(tested ? testFont() : riskFont());
        painter.setPen(tested ? ink() : riskInk());
        const QString sample = tested ? language.text(TextId::PedigreeVariantFound)
                                      : language.text(TextId::PedigreeRiskPercent).arg(percent(0.5, language));
        painter.drawText(QRectF(box.left(), y - 0.2 * DesignUnit, box.width(), s + 0.4 * DesignUnit),
                         Qt::AlignCenter, sample);
        break;
    }
    case Glyph::None: break;
    }
}

void drawScene(QPainter &painter, const Scene &scene, const Family &family, const FamilyRisk &risk,
               const Language &language)
{
    const PedigreeLayout &layout = scene.layout;
    painter.save();
    // Only the pedigree is shifted to its centred position; the legend is drawn after the restore
    // in page coordinates.
    painter.translate(scene.pedigreeLeft, 0);
    drawLines(painter, layout);
    // The loop stops at whichever of the family and the layout is shorter.
    for (int m = 0; m < family.size() && m < int(layout.members.size()); ++m)
        drawMember(painter, family, risk, language, layout.members[std::size_t(m)], m);

    painter.setFont(numeralFont());
    painter.setPen(ink());
    for (const PedigreeLayout::GenerationLabel &label : layout.generations) {
        const QPointF centre = design(label.centre);
        // Each numeral is centred in a 2-unit-wide box around the label's centre.
        painter.drawText(QRectF(centre.x() - DesignUnit, centre.y() - DesignUnit / 2, 2 * DesignUnit, DesignUnit),
                         Qt::AlignCenter, label.numeral);
    }

    painter.restore();

    // The legend under a thin rule.
    const double margin = PedigreeLayout::Margin * DesignUnit;
    painter.setPen(QPen(QColor(0x9A, 0xA3, 0xB5), 1));
    painter.drawLine(QPointF(margin, scene.legendTop), QPointF(scene.size.width() - margin, scene.legendTop));
    for (const LegendItem &item : scene.legend) {
        drawLegendGlyph(painter, item, language);
        painter.setFont(legendFont());
        painter.setPen(Qt::black);
        // TextDontClip lets wrapped words that run past the box's height still show.
        painter.drawText(item.textBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, item.text);
    }
}

bool failWith(QString *error, const QString &path, const QString &why, const Language &language)
{
    // The message is written only when the caller passed somewhere to put it.
    if (error)
        *error = language.text(TextId::PedigreeCannotSave).arg(path, why);
    // Always false, so a failure path can return it directly or end an || chain.
    return false;
}

// Writes a file of health data: whole or not at all, readable by its owner alone.
bool writePrivateFile(const QString &path, const QByteArray &bytes, const Language &language, QString *error)
{
    QString why;
    // The short-circuit reports a failure only when the write fails.
    return safefile::writePrivateFile(path, bytes, &why) || failWith(error, path, why, language);
}

} // namespace

void drawPedigree(QPainter &painter, const QRectF &target, const Family &family, const FamilyRisk &risk,
                  const Language &language)
{
    const Scene scene = makeScene(family, language);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Combined with the painter's transform rather than replacing it, so the drawing lands in
    // target as seen through whatever transform the caller already set.
    painter.setTransform(sceneToTarget(scene, target), true);
    drawScene(painter, scene, family, risk, language);
    painter.restore();
}

QRectF pedigreeSymbolRect(const QRectF &target, const Family &family, const FamilyRisk &risk,
                          const Language &language, int member)
{
    Q_UNUSED(risk);
    // Out-of-range members give an empty rectangle.
    if (member < 0 || member >= family.size())
        return {};
    const Scene scene = makeScene(family, language);
    const QRectF symbol = design(scene.layout.members[std::size_t(member)].symbol);
    // Applies the same shift and fit as drawPedigree, so the rectangle matches where that member's
    // symbol is drawn in the same target.
    return sceneToTarget(scene, target).mapRect(symbol.translated(scene.pedigreeLeft, 0));
}

QSizeF pedigreeNaturalSize(const Family &family, const Language &language)
{
    return makeScene(family, language).size;
}

double pedigreeAspect(const Family &family, const FamilyRisk &risk, const Language &language)
{
    Q_UNUSED(risk);
    const QSizeF size = makeScene(family, language).size;
    // Width over height of the full page, legend included.
    return size.width() / size.height();
}

QSize pedigreeSvgSize(const Family &family, const FamilyRisk &risk, const Language &language)
{
    Q_UNUSED(risk);
    // At 96 pixels an inch: 640 is about 17 cm, 900 about 24 cm.
    const QSizeF natural = makeScene(family, language).size;
    // The scale never exceeds 1: small pedigrees keep their natural size, larger ones shrink to
    // fit 640 x 900. A 1200 x 800 scene gives min(1, 0.533, 1.125), so 640 x 427.
    const double scale = std::min({1.0, 640 / natural.width(), 900 / natural.height()});
    // Each side is at least one pixel.
    return QSize(std::max(1, int(std::lround(natural.width() * scale))),
                 std::max(1, int(std::lround(natural.height() * scale))));
}

QSize pedigreePngSize(const Family &family, const FamilyRisk &risk, const Language &language)
{
    // Three times the SVG's pixel size, with no further cap.
    return pedigreeSvgSize(family, risk, language) * 3;
}

bool exportPedigreeSvg(const QString &path, const Family &family, const FamilyRisk &risk, const Language &language,
                       QString *error)
{
    const QSize size = pedigreeSvgSize(family, risk, language);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        // The view box equals the pixel size and the resolution is 96, matching the
        // 96-pixels-an-inch sizing above.
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(96);
        generator.setTitle(language.text(TextId::PedigreeTitle));
        QPainter painter;
        if (!painter.begin(&generator))
            return failWith(error, path, QStringLiteral("the picture could not be drawn"), language);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        drawPedigree(painter, QRectF(QPointF(0, 0), QSizeF(size)), family, risk, language);
        painter.end();
    }
    // No bytes means the generator produced nothing, which is reported as a drawing failure.
    if (bytes.isEmpty())
        return failWith(error, path, QStringLiteral("the picture could not be drawn"), language);
    return writePrivateFile(path, bytes, language, error);
}

bool exportPedigreePng(const QString &path, const Family &family, const FamilyRisk &risk, const Language &language,
                       QString *error)
{
    const QSize size = pedigreePngSize(family, risk, language);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image means the size could not be allocated.
    if (image.isNull())
        return failWith(error, path, QStringLiteral("the picture is too large"), language);
    image.fill(Qt::white);
    // Three times 96 pixels an inch, so that it pastes at the SVG's size.
    const int dotsPerMeter = int(std::lround(3 * 96 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The painter's scope ends before the image is encoded, so all drawing is finished.
        QPainter painter(&image);
        drawPedigree(painter, QRectF(QPointF(0, 0), QSizeF(size)), family, risk, language);
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Encoded to memory first; the file is written only once encoding has succeeded.
        if (!image.save(&buffer, "PNG"))
            return failWith(error, path, QStringLiteral("the picture could not be encoded"), language);
    }
    return writePrivateFile(path, bytes, language, error);
}

} // namespace genetics
