/*
 * Builds the high-risk screening screen on the host and tracks its ticks. build() creates the
 * texts, five rows (each with a clickable label, a hot spot and a hidden check mark), five hidden
 * dials and two rings; retranslate() writes the texts in the current language. A click on a row's
 * label or hot spot calls toggle(), which flips the check, makes the dial and spoken state match
 * it, and redraws the rings. The visibility of the check marks is the only record of the
 * selection.
 */
#include "guides/ui/highriskscreen.h"

#include "app/ui/screenkit.h"
#include "app/ui/host.h"
#include "app/core/language.h"
#include "guides/core/highrisk.h"

namespace {

const QString kRowFont = QStringLiteral("Arial Rounded MT Bold");
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRingEdge(0x24, 0x4E, 0x7D);

// Top of each situation's row: its label and its check mark.
struct RowPlace
{
    double labelTop;
    double checkTop;
};

RowPlace rowPlace(int n)
{
    // Rows run from situation 4 at the top (167) down through 3, 2 and 1 to situation 5 at 392,
    // and any number other than 1 to 4 takes situation 5's place. Each check sits 6 to 8 units
    // below its label.
    switch (n) {
    case 1: return {336, 342};
    case 2: return {280, 287};
    case 3: return {224, 231};
    case 4: return {167, 175};
    default: return {392, 398};
    }
}

TextLabel *boldLabel(ScreenBuilder &build, const QString &name, const QRectF &box, double size,
                     const QColor &color, Qt::Alignment alignment)
{
    // The title, the caption and each row label share this bold, word-wrapping font.
    TextLabel *label = build.label(name, box, kRowFont, size, color, alignment);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

HighRiskScreen::HighRiskScreen(Host &host, QObject *parent) : QObject(parent), m_host(host)
{
    setObjectName(QStringLiteral("HighRiskScreen"));
    build();
    retranslate();
}

void HighRiskScreen::build()
{
    ScreenBuilder m13 = m_host.builder(Screen::HighRisk);
    const Qt::Alignment centred = Qt::AlignCenter;

    m_title = boldLabel(m13, QStringLiteral("M13T01"), {16, 104, 289, 33}, 18, Palette::darkBlue(), centred);
    m_instruction = m13.label(QStringLiteral("TextHS"), {12, 127, 289, 41}, QStringLiteral("Arial"), 10,
                              Palette::darkBlue(), centred);
    m_instruction->setWordWrap(true);
    m_instruction->setFitWidth(289, 8, 2); // two lines above the first row

    for (const ScreeningSituation &situation : HighRisk::situations()) {
        const RowPlace place = rowPlace(situation.number);
        TextLabel *label = boldLabel(m13, QLatin1String(situation.label), {72, place.labelTop, 217, 57}, 14, kNavy,
                                     Qt::AlignLeft | Qt::AlignVCenter);
        label->setClickable(true);
        // The row's mark button takes the keyboard for the whole row.
        label->setFocusPolicy(Qt::NoFocus);
        // At most two lines: a long situation shrinks rather than leave a
        // word alone on a third line.
        label->setFitWidth(217, 10, 2);
        const int n = situation.number;
        m_situations[n - 1] = label;
        // n is captured by value, so each row's two handlers toggle only their own situation.
        connect(label, &TextLabel::clicked, this, [this, n] { toggle(n); });
        HotSpot *spot = m_host.hotSpot(QLatin1String(situation.hotSpot));
        connect(spot, &HotSpot::clicked, this, [this, n] { toggle(n); });
        // A screen reader reads the row's button with the row's own words.
        m_host.kit().describe(spot, situation.words);

        SvgPicture *check = m13.picture(QStringLiteral("CHK%1").arg(n), {16, place.checkTop, 46, 46},
                                        QStringLiteral(":/overlays/guides/chk%1.svg").arg(n));
        // Every check starts hidden, matching the unchecked spoken state set below, so nothing is
        // ticked when the screen first shows.
        check->hide();
        m_checks[n - 1] = check;
        m_rowButtons[n - 1] = spot;
        spoken::setChecked(spot, false);
        spoken::setChecked(label, false);
    }

    m_caption = boldLabel(m13, QStringLiteral("M13T07"), {16, 480, 193, 41}, 12, kNavy, centred);
    m_scaleNote = m13.label(QStringLiteral("M13T08"), {32, 510, 161, 20}, QStringLiteral("Arial"), 10, Palette::crimson(),
              Qt::AlignRight | Qt::AlignVCenter);

    // Created from the bottom of the pile up, so that a later dial is drawn
    // over the earlier ones; the rings lie over every dial.
    for (int n : HighRisk::dialStack()) {
        SvgPicture *dial = m13.picture(QStringLiteral("iCHK%1").arg(n), {200, 458, 97, 97},
                                       QStringLiteral(":/overlays/guides/ichk%1.svg").arg(n));
        dial->hide();
        m_dials[n - 1] = dial;
    }
    // The rings are created after every dial, so they are drawn over all the dials; the narrower
    // edge ring sits inside the white one.
    m_ring = m13.ring(QStringLiteral("iCHK"), {207, 470, 84, 73}, Qt::white, 7);
    m_ringEdge = m13.ring(QStringLiteral("iCHKb"), {209, 474, 80, 65}, kRingEdge, 3);
}

void HighRiskScreen::retranslate()
{
    const bool spanish = m_host.language().EnEspanol;
    ScreenKit &kit = m_host.kit();

    m_title->setText(HighRisk::title(spanish));
    // The size depends on the language: the title is 16 in Spanish and 18 otherwise.
    kit.setFontSize(m_title, HighRisk::titleFontSize(spanish));
    m_instruction->setText(HighRisk::instruction(spanish));
    for (const ScreeningSituation &situation : HighRisk::situations())
        m_situations[situation.number - 1]->setText(situation.text(spanish));
    m_caption->setText(HighRisk::caption(spanish));
    kit.setFontSize(m_caption, HighRisk::captionFontSize(spanish));
    m_scaleNote->setText(HighRisk::scaleNote(spanish));
}

void HighRiskScreen::toggle(int n)
{
    SvgPicture *check = m_checks[n - 1];
    // The check flips first; the dial and both spoken states then copy its new visibility, so
    // within a toggle they cannot disagree.
    check->setVisible(check->isHidden());
    m_dials[n - 1]->setVisible(!check->isHidden());
    spoken::setChecked(m_rowButtons[n - 1], !check->isHidden());
    spoken::setChecked(m_situations[n - 1], !check->isHidden());
    // The rings are recomputed on each toggle, so the last untick also hides them.
    DibujaCirculo();
}

void HighRiskScreen::DibujaCirculo()
{
    bool anyDial = false;
    for (SvgPicture *dial : m_dials)
        anyDial = anyDial || !dial->isHidden();
    m_ring->setVisible(anyDial);
    // The edge ring copies the white ring's state instead of testing the dials again.
    m_ringEdge->setVisible(!m_ring->isHidden());
}
