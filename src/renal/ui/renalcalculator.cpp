/*
 * Builds and runs the renal calculator across four screens (patient data entry, results with the
 * KDIGO map, the screening flowchart and the formula pages) plus the units switch that spans them.
 * Input flows from the ten fields, by sliders, typed digits or arrow keys, into RenalModel through
 * setField or setShownField, and the model's changed signal redraws the fields in showInputs.
 * Circle20Click runs NUCLEOCALCULO, which calculates, writes the twelve result labels and sets the
 * ratio slider; ProgPoli then raises the screening alerts and ESTADIAR stages. Shared flags keep
 * slider moves made by the program from being taken as user input: m_loadingField and
 * CargandoValores for the entry sliders, DeslizadorActivo for the ratio slider, with m_typing and
 * m_typed holding digits being typed.
 */
#include "renal/ui/renalcalculator.h"

#include "app/core/memoria.h"
#include "app/core/platform.h"
#include "app/ui/screenkit.h"
#include "app/core/settings.h"
#include "app/ui/host.h"
#include "app/core/language.h"
#include "app/core/texts.h"
#include "renal/core/dataentry.h"
#include "renal/core/equationchoice.h"
#include "renal/core/renalformat.h"
#include "renal/core/report.h"
#include "renal/core/staging.h"
#include "renal/ui/reportpainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace renal;

namespace {

// One frame picture shared by the ten OP pictures and the screening frames SS8, SS9, SSS8b and
// SSS9b; all are created hidden.
const QString MarkerFrame = QStringLiteral(":/overlays/renal/marker.svg");

// The equation switch goes round the three choices.
AdultEquation nextAdultEquation(AdultEquation equation)
{
    // CkdEpi2009 goes to CkdEpi2021, CkdEpi2021 to Ekfc, and Ekfc, or any value outside the
    // switch, falls through to CkdEpi2009, so three clicks return to the start.
    switch (equation) {
    case AdultEquation::CkdEpi2009: return AdultEquation::CkdEpi2021;
    case AdultEquation::CkdEpi2021: return AdultEquation::Ekfc;
    case AdultEquation::Ekfc: break;
    }
    return AdultEquation::CkdEpi2009;
}
// Opaque ARGB fills for the Afro circle; showInputs picks one from the model's flag on every
// change, so the circle keeps no state of its own.
const QRgb AfroOn = 0xFF5B154A;
const QRgb AfroOff = 0xFFFFFFFF;
// The map panel is drawn at 0.8 of its own units.
constexpr double MapScale = 0.8;

// Places of E01..E10 and of their selection markers, in panel units.
const QRectF FieldPlace[10] = {
    {173, 120, 73, 30}, {232, 180, 73, 26}, {112, 180, 78, 26}, {114, 296, 73, 30}, {173, 236, 73, 26},
    {232, 296, 75, 30}, {112, 412, 78, 37}, {230, 412, 75, 29}, {173, 352, 73, 30}, {173, 472, 73, 30},
};
// The markers are centred on the drawn value octagons (the centres of the
// hot spots CA01..CA10) and small enough that the right column's stay inside
// the panel.
const QSizeF MarkerSize(80, 101);
// Top-left corners; with MarkerSize they give each picture's rectangle, and unitCaptionPlace and
// showRefusal take its centre as corner plus half the size, e.g. field 1: (168.5 + 40, 82 + 50.5)
// = (208.5, 132.5).
const QPointF MarkerPlace[10] = {
    {168.5, 82}, {225, 142}, {112.5, 142}, {111, 258}, {168.5, 202},
    {225.5, 258}, {108.5, 378}, {225, 378}, {168.5, 318}, {168.5, 438},
};

// The box over a value being typed, centred on the field's label, and the
// reason a typed value is refused, under the field's octagon.
const double EntryBoxWidth = 60;
// showRefusal centres the notice under its field and clamps its left edge between 2 and 303 minus
// this width, that is 185.
const QSizeF RefusalSize(118, 30);

// Places of S01..S12 and their font sizes.
struct ResultPlace
{
    // Rectangle in panel units that the label is placed in.
    QRectF box;
    // Font size handed to the label: 18 for the eighth and ninth results, 16 for the rest.
    double font;
};
// Indexed n - 1 for the labels S01..S12 in buildResults, in the same order as ResultNames.
const ResultPlace ResultPlaces[12] = {
    {{16, 132, 73, 29}, 16},   {{227, 218, 78, 31}, 16}, {{16, 220, 73, 29}, 16},  {{16, 388, 73, 26}, 16},
    {{227, 138, 78, 26}, 16},  {{232, 388, 73, 26}, 16}, {{21, 472, 68, 30}, 16},  {{112, 306, 100, 26}, 18},
    {{112, 428, 105, 29}, 18}, {{21, 304, 68, 30}, 16},  {{232, 308, 73, 26}, 16}, {{229, 472, 76, 30}, 16},
};

// What a screen reader says before and after each value, and how wide the
// drawn octagon around the value is (panel units, its margins taken off).
struct ValueName
{
    // Spoken name of the value.
    TextId name;
    // Spoken unit; showUnits replaces it where the unit follows the unit system.
    TextId unit;
    // Width handed to setFitWidth so that the text keeps inside the octagon.
    double fitWidth;
};

// Field n uses entry n - 1; showUnits re-describes fields 4, 5, 8, 9 and 10 with the units of the
// system in force.
const ValueName FieldNames[10] = {
    {TextId::ValueAge, TextId::UnitYears, 52},
    {TextId::ValueWeight, TextId::UnitKg, 52},
    {TextId::ValueHeight, TextId::UnitMetres, 52},
    {TextId::ValueSerumCreatinine, TextId::UnitMgDl, 52},
    {TextId::ValueUrea, TextId::UnitMgDl, 52},
    {TextId::ValueSerumCystatin, TextId::UnitMgL, 52},
    {TextId::ValueAlbuminuria, TextId::UnitMgL, 52},
    {TextId::ValueUrineCreatinine, TextId::UnitMgDl, 52},
    {TextId::ValueAlbumin, TextId::UnitGDl, 52},
    {TextId::ValueCalcium, TextId::UnitMgDl, 52},
};

// Same order as ResultPlaces; showUnits re-describes the ratio (ninth) and the corrected calcium
// (twelfth) with the unit of the system in force.
const ValueName ResultNames[12] = {
    {TextId::ValueBmi, TextId::UnitKgM2, 66},
    {TextId::ValueCockcroftGaultBsa, TextId::UnitPerBodySurface, 66},
    {TextId::ValueBodySurface, TextId::UnitM2, 66},
    {TextId::ValueMdrd4, TextId::UnitPerBodySurface, 66},
    {TextId::ValueCockcroftGault, TextId::UnitMlMin, 66},
    {TextId::ValueMdrd6, TextId::UnitPerBodySurface, 66},
    {TextId::ValueMdrd4Idms, TextId::UnitPerBodySurface, 66},
    {TextId::ValueCkdEpi, TextId::UnitPerBodySurface, 76},
    {TextId::ValueRatioUrine, TextId::UnitMgG, 76},
    {TextId::ValueCkdEpiCreatCys, TextId::UnitPerBodySurface, 66},
    {TextId::ValueCkdEpiCys, TextId::UnitPerBodySurface, 66},
    {TextId::ValueCorrectedCalcium, TextId::UnitMgDl, 66},
};

void describeValue(ScreenKit &kit, TextLabel *label, const ValueName &name, double minimumSize)
{
    // The octagon's width goes with the smallest font size allowed; then the kit gets the name and
    // unit for screen readers.
    label->setFitWidth(name.fitWidth, minimumSize);
    kit.describeValue(label, name.name, name.unit);
}

QString twoDigits(const char *prefix, int n)
{
    // Zero-padded to two digits, so ("E", 3) gives "E03" and ("CA", 10) gives "CA10"; these are
    // the object names the labels, pictures and hot spots are found by.
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
}

QRectF mapUnits(double x, double y, double w, double h)
{
    // Every coordinate is scaled by MapScale, e.g. (85, 56, 53, 13) becomes (68, 44.8, 42.4,
    // 10.4).
    return QRectF(x * MapScale, y * MapScale, w * MapScale, h * MapScale);
}

TextId riskWords(KdigoRisk risk, bool shortForm)
{
    // VeryHigh and None share the very-high words; every caller here first checks that
    // kdigoMarkerFor gives a map cell before asking for the risk.
    switch (risk) {
    case KdigoRisk::Low: return shortForm ? TextId::RiskLowShort : TextId::RiskLow;
    case KdigoRisk::ModeratelyIncreased:
        return shortForm ? TextId::RiskModeratelyIncreasedShort : TextId::RiskModeratelyIncreased;
    case KdigoRisk::High: return shortForm ? TextId::RiskHighShort : TextId::RiskHigh;
    case KdigoRisk::VeryHigh:
    case KdigoRisk::None: break;
    }
    return shortForm ? TextId::RiskVeryHighShort : TextId::RiskVeryHigh;
}

// A shown number has a digit; "-.--" says that the value could not be computed.
bool showsNumber(const QString &text)
{
    // A digit anywhere counts: "12,5" and ">90" are numbers, "-.--" and an empty text are not.
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

// ---- RingSlider ----

RingSlider::RingSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
}

bool RingSlider::event(QEvent *event)
{
    // KeyboardUse sees every event first, but the result returned is always the slider's own
    // handling.
    KeyboardUse::handle(this, event, false);
    return QSlider::event(event);
}

void RingSlider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    QPainterPath frame;
    // Corners are capped at 8 and at a quarter of the short side: a 40-wide slider gets min(8, 10)
    // = 8, a 20-high one gets 5.
    const double radius = std::min(8.0, std::min(width(), height()) / 4.0);
    frame.addRoundedRect(QRectF(rect()), radius, radius);
    KeyboardUse::paintRing(this, frame);
}

void RingSlider::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
    update();
    QSlider::mousePressEvent(event);
}

// ---- TypedEntryBox ----

TypedEntryBox::TypedEntryBox(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to the field's hot spot underneath, and the box never takes focus, so
    // the keyboard stays with the field being typed into.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void TypedEntryBox::showValue(const QString &value)
{
    m_text = value;
    // m_typing picks the drawing in paintEvent: false draws the value highlighted as a selection,
    // true draws plain text with a caret.
    m_typing = false;
    update();
}

void TypedEntryBox::showTyping(const QString &typed)
{
    m_text = typed;
    m_typing = true;
    update();
}

void TypedEntryBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Palette::darkBlue();
    // At least 1.5 units of line: the 21- and 24-high boxes give 21/16 and 24/16, both below it,
    // so both get 1.5.
    const double line = std::max(1.5, height() / 16.0);
    // Inset by half the line, so the stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(ink, line));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, box.height() / 5, box.height() / 5);

    // The text shrinks until it keeps inside the box, with room for the caret.
    const double room = box.width() - 4 * line;
    QFont shown = font();
    QFontMetricsF metrics(shown);
    // Shrinks one pixel at a time and stops at 6 pixels even if the text still overflows.
    while (shown.pixelSize() > 6 && metrics.horizontalAdvance(m_text) > room) {
        shown.setPixelSize(shown.pixelSize() - 1);
        metrics = QFontMetricsF(shown);
    }
    painter.setFont(shown);
    const double textWidth = metrics.horizontalAdvance(m_text);
    // The text box is exactly the text's measured width, centred in the frame, so the caret and
    // the highlight follow the text's own edges.
    const QRectF textBox(box.center().x() - textWidth / 2, box.center().y() - metrics.height() / 2, textWidth,
                         metrics.height());
    if (m_typing) {
        painter.setPen(ink);
        painter.drawText(textBox, Qt::AlignCenter, m_text);
        // The caret stands one line width right of the text.
        const double x = textBox.right() + line;
        painter.setPen(QPen(ink, line));
        painter.drawLine(QPointF(x, textBox.top() + line), QPointF(x, textBox.bottom() - line));
    } else {
        // Selected, as in a text box: light text on the ink.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // The highlight reaches one line width past the text on each side.
        painter.drawRect(textBox.adjusted(-line, 0, line, 0));
        painter.setPen(Qt::white);
        painter.drawText(textBox, Qt::AlignCenter, m_text);
    }
}

// ---- RatioSlider ----

RatioSlider::RatioSlider(QWidget *parent) : RingSlider(Qt::Horizontal, parent)
{
    setRange(0, 10000); // 0 to 100 mg/g
    setValue(5000);     // 50 mg/g
    setSingleStep(100);
    setPageStep(1000);
}

bool RatioSlider::setRatio(double ratio)
{
    // Hundredths are rounded half away from zero: 0.125 gives 12.5, rounded to 13. NaN, infinite,
    // negative or larger-than-int values return false and leave the slider as it was.
    const double hundredths = std::round(ratio * 100.0);
    if (!std::isfinite(hundredths) || hundredths < 0 || hundredths > std::numeric_limits<int>::max())
        return false;
    setValue(int(hundredths));
    return true;
}

bool RatioSlider::setRatioMaximum(double maximum)
{
    const double hundredths = std::round(maximum * 100.0);
    if (!std::isfinite(hundredths) || hundredths < 0 || hundredths > std::numeric_limits<int>::max())
        return false;
    // Lowering the maximum below the current value makes QSlider clip the value and emit
    // valueChanged, which CambioAlbumCreatChange relies on.
    setMaximum(int(hundredths));
    return true;
}

// ---- RenalCalculator ----

RenalCalculator::RenalCalculator(Host &host) : m_host(host)
{
    // The order matters: buildResults makes GRAFICA before buildUnits puts the albuminuria limit
    // labels on it, and connectHandlers needs Unidades and PaginaFormulas from the builders before
    // it.
    setObjectName(QStringLiteral("RenalCalculator"));
    buildDataEntry();
    buildResults();
    buildScreening();
    buildFormulas();
    buildUnits();
    connectHandlers();

    // Connected before the stored settings are applied, so any change signal those setters send
    // already redraws the fields.
    connect(&m_model, &RenalModel::changed, this, &RenalCalculator::showInputs);
    // A stored word that cannot be read falls back to region Other and conventional units.
    m_model.setAdultEquation(settingsEquation(m_host.settings()));
    m_model.setKfreRegion(kfreRegionFromWord(m_host.settings().kfreRegion).value_or(KfreRegion::Other));
    m_model.setUnits(unitSystemFromWord(m_host.settings().unitSystem).value_or(UnitSystem::Conventional));
    // With no calculation yet, these fill the texts that depend on language and units, which the
    // model's signal does not touch.
    showUnits();
    showStagingEquation();
    showSpokenInputs();
    showSpokenResults();
    describeMap();
}

void RenalCalculator::retranslate()
{
    // Every language-dependent text is rewritten from the state already held; nothing is
    // recalculated.
    showUnits();
    showStagingEquation();
    showSpokenInputs();
    showSpokenResults();
    showStage();
    describeMap();
    showAlertLine();
    showRefusal();
}

void RenalCalculator::buildDataEntry()
{
    ScreenBuilder m01 = m_host.builder(Screen::PatientData);

    // The pictures are created before the value labels, so the labels, made later, lie above them.
    for (int n = 1; n <= 10; ++n) {
        const QPointF at = MarkerPlace[n - 1];
        OP[n - 1] = m01.picture(twoDigits("OP", n), QRectF(at, MarkerSize), MarkerFrame);
        // sele shows at most one at a time, and selectedField reads the selection from which one
        // is shown.
        OP[n - 1]->hide();
    }
    for (int n = 1; n <= 10; ++n) {
        // Field 1 uses 18 and the rest 16, the same sizes showEntryBox gives the typing box over
        // them.
        E[n - 1] = m01.label(twoDigits("E", n), FieldPlace[n - 1], QStringLiteral("Arial"), n == 1 ? 18 : 16,
                             Palette::darkBlue(), Qt::AlignCenter, fieldText(n, 0));
        E[n - 1]->setWordWrap(false);
        describeValue(m_host.kit(), E[n - 1], FieldNames[n - 1], 9);
    }

    // The sliders draw their own tracks, so that a hidden slider leaves none.
    const QString sliderStyle = QStringLiteral(
        "QSlider { background: transparent; }"
        "QSlider::groove:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF,"
        " stop:1 #E3EAF5); border: 1px solid #9FB3D6; width: 26px; border-radius: 13px; }"
        "QSlider::handle:vertical { background: #DC143C; border: 2px solid #1B2F5E; height: 18px;"
        " margin: 2px 2px; border-radius: 9px; }");
    Entero = new RingSlider(Qt::Vertical, m01.panel());
    Entero->setObjectName(QStringLiteral("Entero"));
    // Starts with field 1's whole range; CAClick sets each field's own maximum when the field is
    // selected.
    Entero->setRange(0, inputField(1).wholeMaximum);
    Entero->setStyleSheet(sliderStyle);
    m_host.kit().place(Entero, {18, 177, 40, 313});
    Decimal = new RingSlider(Qt::Vertical, m01.panel());
    Decimal->setObjectName(QStringLiteral("Decimal"));
    // 0 to 99 hundredths; sele lowers the maximum to the field's fraction steps minus one.
    Decimal->setRange(0, 99);
    Decimal->setStyleSheet(sliderStyle);
    m_host.kit().place(Decimal, {64, 177, 40, 249});
    m_host.kit().describe(Entero, TextId::ValueWholePart);
    m_host.kit().describe(Decimal, TextId::ValueDecimals);
    // The sliders take no Tab stop: the selected field takes the keys and
    // moves them (digits, Up/Down, PageUp/PageDown). They still take the
    // keyboard when dragged, and hand typed digits on to the field.
    for (QSlider *slider : {static_cast<QSlider *>(Entero), static_cast<QSlider *>(Decimal)}) {
        slider->setFocusPolicy(Qt::ClickFocus);
        slider->installEventFilter(this);
    }

    SEX = m01.label(QStringLiteral("SEX"), {88, 509, 26, 26}, QStringLiteral("Arial"), 20, Palette::darkBlue(),
                    Qt::AlignCenter, QStringLiteral("M"));
    // Clicking the letter goes through SEXButtonClick, which may ask first.
    SEX->setClickable(true);
    m_host.kit().describeValue(SEX, TextId::ValueSex);
    Afro = m01.circle(QStringLiteral("Afro"), {133, 492, 25, 25}, QColor::fromRgba(AfroOff), Palette::darkBlue(), 2);
    Afro->setClickable(true);
    m_host.kit().describe(Afro, TextId::ValueAfroAmerican);
    // The letter and the circle lie on their hot spots (Circle34, Circle45),
    // which take the keyboard for them: one Tab stop for each button.
    SEX->setFocusPolicy(Qt::NoFocus);
    Afro->setFocusPolicy(Qt::NoFocus);

    // Typed values: the box over the value of the field with the keyboard,
    // and the reason a typed value is refused, shown next to its field.
    Tecleo = new TypedEntryBox(m01.panel());
    Tecleo->setObjectName(QStringLiteral("Tecleo"));
    // Takes the first field's font; showEntryBox sets the size again for each field it is placed
    // over.
    Tecleo->setFont(E[0]->font());
    // Placed at the origin only to exist; showEntryBox moves it over the field that has the
    // keyboard.
    m_host.kit().place(Tecleo, {0, 0, 60, 26});
    Tecleo->hide();
    // Empty and placed at the origin; showRefusal sets its text and moves it under the refused
    // field.
    AvisoEntrada = m01.label(QStringLiteral("AvisoEntrada"), {0, 0, RefusalSize.width(), RefusalSize.height()},
                             QStringLiteral("Arial"), 9, Palette::crimson(), Qt::AlignCenter);
    AvisoEntrada->setWordWrap(true);
    AvisoEntrada->setStyleSheet(QStringLiteral(
        "TextLabel { background: white; border: 2px solid #DC143C; border-radius: 6px; font-weight: bold; }"));
    AvisoEntrada->hide();
    // The panel's Hide event reaches eventFilter, which takes or drops a half-typed value when the
    // data entry is left.
    m01.panel()->installEventFilter(this);
}

void RenalCalculator::buildResults()
{
    ScreenBuilder m02 = m_host.builder(Screen::Results);

    for (int n = 1; n <= 12; ++n) {
        const ResultPlace &place = ResultPlaces[n - 1];
        // Each result label reads "0" until the first calculation.
        S[n - 1] = m02.label(twoDigits("S", n), place.box, QStringLiteral("Arial"), place.font, QColor(Qt::black),
                             Qt::AlignCenter, QStringLiteral("0"));
        S[n - 1]->setWordWrap(false);
        // Result labels may shrink down to size 9 before overflowing their octagon's width.
        describeValue(m_host.kit(), S[n - 1], ResultNames[n - 1], 9);
    }
    // The captions of the creatinine-cystatin C and cystatin C values name
    // their family, which follows the equation chosen.
    TituloS10 = m02.label(QStringLiteral("TituloS10"), {16, 284.5, 74, 25.2}, QStringLiteral("Arial"), 7.5,
                          Palette::darkBlue(), Qt::AlignHCenter | Qt::AlignBottom, QString());
    TituloS11 = m02.label(QStringLiteral("TituloS11"), {228, 286.5, 74, 25.2}, QStringLiteral("Arial"), 7.5,
                          Palette::darkBlue(), Qt::AlignHCenter | Qt::AlignBottom, QString());
    for (TextLabel *caption : {TituloS10, TituloS11}) {
        caption->setWordWrap(false);
        caption->setFitWidth(62, 7, 2);
    }
    // The stage octagon in the colour of the patient's map cell, inside the
    // drawn frame, with its caption over the colour and the risk in words
    // where the picture names the guideline.
    OctagonoEstadio = new Shape(Shape::Octagon, m02.panel());
    OctagonoEstadio->setObjectName(QStringLiteral("OctagonoEstadio"));
    OctagonoEstadio->setKit(&m_host.kit());
    // Corner cuts as fractions of width and height: at 90 by 75 they are 19 and 18 units.
    OctagonoEstadio->setCorners(19.0 / 90, 18.0 / 75);
    OctagonoEstadio->setOutline(QColor(Qt::white), 1);
    m_host.kit().place(OctagonoEstadio, {115, 163, 90, 75});
    // Hidden until showStage finds a map cell for the stage.
    OctagonoEstadio->hide();
    TituloEstadio = m02.label(QStringLiteral("TituloEstadio"), {118, 170, 84, 13}, QStringLiteral("Arial"), 9.5,
                              Palette::darkBlue(), Qt::AlignCenter, QString());
    TituloEstadio->setWordWrap(false);
    RiesgoEstadio = m02.label(QStringLiteral("RiesgoEstadio"), {118, 217, 84, 14}, QStringLiteral("Arial"), 8,
                              Palette::darkBlue(), Qt::AlignCenter, QString());
    RiesgoEstadio->setWordWrap(false);
    RiesgoEstadio->setFitWidth(82, 6);
    for (TextLabel *label : {TituloEstadio, RiesgoEstadio}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->hide();
    }

    SCKP = m02.label(QStringLiteral("SCKP"), {112, 186, 97, 31}, QStringLiteral("Arial"), 20, QColor(Qt::black),
                     Qt::AlignCenter, QStringLiteral("0"));
    SCKP->setClickable(true);
    SCKP->setFocusPolicy(Qt::NoFocus); // its octagon's hot spot (Circle38) takes the keyboard
    m_host.kit().describeValue(SCKP, TextId::ValueStage);

    // The staging equation: its name over the central eGFR, the switch between
    // the stage and the eGFR (the picture draws the button), and a note over the stage.
    EcuacionFG = m02.label(QStringLiteral("EcuacionFG"), {118, 280, 86, 26}, QStringLiteral("Arial"), 9,
                           Palette::darkBlue(), Qt::AlignCenter, QString());
    QFont bold = EcuacionFG->font();
    bold.setBold(true);
    EcuacionFG->setFont(bold);
    EcuacionFG->setWordWrap(false);
    CambioEcuacion = m02.label(QStringLiteral("CambioEcuacion"), {93, 244, 64, 17}, QStringLiteral("Arial"), 8,
                               Palette::darkBlue(), Qt::AlignCenter, QString());
    CambioEcuacion->setClickable(true);
    CambioEcuacion->setCursor(Qt::PointingHandCursor);
    NotaEcuacion = m02.label(QStringLiteral("NotaEcuacion"), {92, 131, 134, 27}, QStringLiteral("Arial"), 7.5,
                             Palette::darkBlue(), Qt::AlignCenter, QString());
    NotaEcuacion->setWordWrap(true);
    // Hidden while empty; showNote shows it only with a note.
    NotaEcuacion->hide();
    VerDetalles = m02.label(QStringLiteral("VerDetalles"), {161, 244, 64, 17}, QStringLiteral("Arial"), 8,
                            Palette::darkBlue(), Qt::AlignCenter, QString());
    VerDetalles->setClickable(true);
    VerDetalles->setCursor(Qt::PointingHandCursor);
    m_host.kit().describe(VerDetalles, TextId::SpotRenalDetails);
    // An administrator who locks [renal] equation sets it for everybody: the
    // switch is greyed out, its words replaced by why.
    if (m_host.settings().isLocked(QStringLiteral("renal"), QStringLiteral("equation"))) {
        CambioEcuacion->setClickable(false);
        CambioEcuacion->setEnabled(false);
        CambioEcuacion->setCursor(Qt::ArrowCursor);
        // The grey background is made before the label, so the words lie above it.
        m02.rectangle(QStringLiteral("EcuacionFijadaFondo"), {95, 245.2, 60, 14.6}, QColor(0xEC, 0xEF, 0xF4));
        EcuacionFijada = m02.label(QStringLiteral("EcuacionFijada"), {95, 245.2, 60, 14.6}, QStringLiteral("Arial"),
                                   8, QColor(0x4B, 0x55, 0x63), Qt::AlignCenter, QString());
        EcuacionFijada->setWordWrap(false);
        EcuacionFijada->setFitWidth(58, 7.5); // no smaller than the smallest text of the screens
    }

    SS8 = m02.picture(QStringLiteral("SS8"), {102, 260, 118, 123}, MarkerFrame);
    // SS8 and SS9 stay hidden until ProgPoli raises an alert; blink then toggles them.
    SS8->hide();
    SS9 = m02.picture(QStringLiteral("SS9"), {104, 381, 118, 123}, MarkerFrame);
    SS9->hide();
    AlertScreener = m02.picture(QStringLiteral("AlertScreener"), {88, 88, 146, 40},
                                QStringLiteral(":/overlays/renal/alertframe.svg"));
    // The alert in words: one line between the back and copy buttons, read
    // by a screen reader as an alert.
    AlertaCribado = m02.label(QStringLiteral("AlertaCribado"), {79, 68, 164, 18}, QStringLiteral("Arial"), 9,
                              Palette::crimson(), Qt::AlignCenter, QString());
    AlertaCribado->setWordWrap(false);
    AlertaCribado->setFitWidth(160, 6.5);
    QFont alertFont = AlertaCribado->font();
    alertFont.setBold(true);
    AlertaCribado->setFont(alertFont);
    // Marked as an alert message for accessibility; showAlertLine announces it only when its words
    // are new.
    spoken::setRole(AlertaCribado, QAccessible::AlertMessage);
    AlertaCribado->hide();

    CambioAlbumCreat = new RatioSlider(m02.panel());
    CambioAlbumCreat->setObjectName(QStringLiteral("CambioAlbumCreat"));
    // Read in mg/g, not in the hundredths it moves in.
    spoken::setSliderUnit(CambioAlbumCreat, 100, m_host.language().text(TextId::UnitMgG));
    CambioAlbumCreat->setStyleSheet(QStringLiteral(
        "QSlider { background: transparent; }"
        "QSlider::groove:horizontal { background: transparent; border: none; height: 8px; }"
        "QSlider::handle:horizontal { background: #DC143C; border: 2px solid #1B2F5E; width: 18px;"
        " margin: -9px 0; border-radius: 9px; }"));
    m_host.kit().place(CambioAlbumCreat, {94, 518, 137, 40});
    m_host.kit().describe(CambioAlbumCreat, TextId::ValueRatioByHand);

    // The KDIGO map: a panel drawn at 0.8 of its own units, above everything else.
    GRAFICA = new QWidget(m02.panel());
    GRAFICA->setObjectName(QStringLiteral("GRAFICA"));
    // 273 by 233 map units take 218.4 by 186.4 panel units.
    m_host.kit().place(GRAFICA, QRectF(52, 248, 273 * MapScale, 233 * MapScale));
    ScreenBuilder map(m_host.kit(), GRAFICA);
    // No source at first; setSources then gives it an English and a Spanish picture.
    MapaKdigo = map.picture(QStringLiteral("Image9"), mapUnits(0, 0, 273, 233), {});
    MapaKdigo->setSources(QStringLiteral(":/overlays/renal/kdigo.svg"), QStringLiteral(":/overlays/renal/kdigo-es.svg"));
    m_host.kit().describe(MapaKdigo, TextId::SpotKdigoMap);
    const KdigoCell *cells = kdigoCells();
    // One circle per map cell, at the cell's position and in its fill; GRAFICAR shows entry marker
    // - 1, so the markers it uses run from 1 to 18.
    for (int i = 0; i < 18; ++i) {
        GS[size_t(i)] = map.circle(twoDigits("GS", i + 1), mapUnits(cells[i].x, cells[i].y, 17, 17),
                                   QColor::fromRgba(cells[i].fill), QColor(Qt::black), 3 * MapScale);
        GS[size_t(i)]->hide();
    }
    // The hot spot laid over the map closes it through Circle37Click.
    m_host.placeHotSpot("Circle37", GRAFICA);
    GRAFICA->hide();
}

void RenalCalculator::buildScreening()
{
    ScreenBuilder m07 = m_host.builder(Screen::Flowchart);

    // The path overlays lie right above the flowchart picture, under the buttons.
    TotMen = m07.picture(QStringLiteral("TotMen"), {0, 0, 315, 559}, QStringLiteral(":/overlays/renal/totmen.svg"));
    TotNoMen = m07.picture(QStringLiteral("TotNoMen"), {0, 0, 315, 559},
                           QStringLiteral(":/overlays/renal/totnomen.svg"));
    TotWomen = m07.picture(QStringLiteral("TotWomen"), {0, 0, 315, 559},
                           QStringLiteral(":/overlays/renal/totwomen.svg"));
    // lower() moves a widget to the bottom of its siblings, so lowering the women, no-men and men
    // overlays and then the flowchart leaves the flowchart lowest with the overlays just above it.
    for (SvgPicture *overlay : {TotWomen, TotNoMen, TotMen})
        overlay->lower();
    if (SvgPicture *flowchart = m_host.screenPicture(Screen::Flowchart))
        flowchart->lower();

    SSS8b = m07.picture(QStringLiteral("SSS8b"), {31, 99, 60, 60}, MarkerFrame);
    SSS8b->hide();
    SSS9b = m07.picture(QStringLiteral("SSS9b"), {217, 99, 60, 60}, MarkerFrame);
    SSS9b->hide();
    const QString family = QStringLiteral("Arial Rounded MT Bold");
    SS8b = m07.label(QStringLiteral("SS8b"), {32, 112, 57, 30}, family, 11, Palette::darkBlue(), Qt::AlignCenter,
                     QStringLiteral("0"));
    SS9b = m07.label(QStringLiteral("SS9b"), {219, 112, 57, 30}, family, 11, Palette::darkBlue(), Qt::AlignCenter,
                     QStringLiteral("0"));
    SS8b->setWordWrap(false);
    SS9b->setWordWrap(false);
    // Inside the flowchart's small octagons (44 wide).
    describeValue(m_host.kit(), SS8b, {TextId::ValueCkdEpi, TextId::UnitPerBodySurface, 38}, 7);
    // The flowchart's octagons allow 38 of their 44 units of width and shrink down to size 7.
    describeValue(m_host.kit(), SS9b, {TextId::ValueRatio, TextId::UnitMgG, 38}, 7);

    // Each timer starts at 125 ms; blink changes the interval on every tick.
    auto timer = [this](const char *name) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(125);
        return t;
    };
    SST0 = timer("SST0");
    SST8 = timer("SST8");
    SST9 = timer("SST9");
}

void RenalCalculator::buildFormulas()
{
    ScreenBuilder m05 = m_host.builder(Screen::Formulas);
    // The further pages lie right above the first page's picture, under the title and the buttons.
    PaginaFormulas2 = m05.picture(QStringLiteral("PaginaFormulas2"), {0, 0, 315, 559},
                                  QStringLiteral(":/en/m05b.svg"));
    PaginaFormulas2->setSources(QStringLiteral(":/en/m05b.svg"), QStringLiteral(":/es/m05b.svg"));
    PaginaFormulas3 = m05.picture(QStringLiteral("PaginaFormulas3"), {0, 0, 315, 559},
                                  QStringLiteral(":/en/m05c.svg"));
    PaginaFormulas3->setSources(QStringLiteral(":/en/m05c.svg"), QStringLiteral(":/es/m05c.svg"));
    // Lowered in this order, the first page's picture ends lowest, then page two, then page three,
    // with everything else above them.
    PaginaFormulas3->lower();
    PaginaFormulas2->lower();
    if (SvgPicture *first = m_host.screenPicture(Screen::Formulas))
        first->lower();
    PaginaFormulas2->hide();
    PaginaFormulas3->hide();
    // The page button the pictures draw.
    PaginaFormulas = m05.label(QStringLiteral("PaginaFormulas"), {92, 530, 124, 22}, QStringLiteral("Arial"), 8,
                               Palette::darkBlue(), Qt::AlignCenter, QString());
    PaginaFormulas->setClickable(true);
    PaginaFormulas->setCursor(Qt::PointingHandCursor);
    // Starts on page one, with both further pages hidden and the button named.
    showFormulasPage(0);
}

void RenalCalculator::PaginaFormulasClick()
{
    // Wraps to page 0 after the last page.
    showFormulasPage((m_formulasPage + 1) % FormulasPages);
}

void RenalCalculator::showFormulasPage(int page)
{
    // Out-of-range pages are clamped; pages 1 and 2 each show one further picture, and page 0
    // hides both, leaving the first page's picture uncovered.
    m_formulasPage = std::clamp(page, 0, FormulasPages - 1);
    PaginaFormulas2->setVisible(m_formulasPage == 1);
    PaginaFormulas3->setVisible(m_formulasPage == 2);
    // The button is named by the page it turns to.
    m_host.kit().describe(PaginaFormulas, m_formulasPage == FormulasPages - 1 ? TextId::FormulasFirstPage
                                                                               : TextId::FormulasNextPage);
}

void RenalCalculator::connectHandlers()
{
    auto spot = [this](const char *name) { return m_host.hotSpot(QLatin1String(name)); };

    for (int n = 1; n <= 10; ++n) {
        CA[size_t(n - 1)] = spot(qPrintable(twoDigits("CA", n)));
        // A click first takes any typed value; a refused one keeps the current field, and the
        // click then does nothing.
        connect(CA[size_t(n - 1)], &HotSpot::clicked, this, [this, n] {
            // A value refused on leaving its field keeps the field.
            if (!finishTyping())
                return;
            CAClick(n);
            // The selected field takes what is typed.
            if (!CA[size_t(n - 1)]->hasFocus())
                CA[size_t(n - 1)]->setFocus(Qt::MouseFocusReason);
        });
        // Focus and key events of each field come to eventFilter.
        CA[size_t(n - 1)]->installEventFilter(this);
    }
    // Kept for showSpokenInputs and showSpokenResults, which set spoken values on the hot spots as
    // well as on the labels.
    SexSpot = spot("Circle34");
    AfroSpot = spot("Circle45");
    StageSpot = spot("Circle38");
    // Both sliders go to the same handler, which reads both values.
    connect(Entero, &QSlider::valueChanged, this, &RenalCalculator::EnteroChange);
    connect(Decimal, &QSlider::valueChanged, this, &RenalCalculator::EnteroChange);
    connect(SEX, &TextLabel::clicked, this, &RenalCalculator::SEXButtonClick);
    connect(spot("Circle34"), &HotSpot::clicked, this, &RenalCalculator::SEXButtonClick);
    connect(Afro, &Shape::clicked, this, &RenalCalculator::AfroClick);
    connect(spot("Circle45"), &HotSpot::clicked, this, &RenalCalculator::AfroClick);
    connect(spot("Circle4"), &HotSpot::clicked, this, &RenalCalculator::Circle4Click);
    connect(spot("Circle18"), &HotSpot::clicked, this, &RenalCalculator::Circle18Click);
    connect(spot("Circle20"), &HotSpot::clicked, this, &RenalCalculator::Circle20Click);
    connect(spot("Circle102"), &HotSpot::clicked, this, &RenalCalculator::Circle102Click);

    connect(SCKP, &TextLabel::clicked, this, &RenalCalculator::SCKPClick);
    connect(spot("Circle38"), &HotSpot::clicked, this, &RenalCalculator::SCKPClick);
    connect(spot("Circle37"), &HotSpot::clicked, this, &RenalCalculator::Circle37Click);
    connect(spot("Circle27"), &HotSpot::clicked, this, &RenalCalculator::hideMap); // back to the data entry
    connect(spot("Circle21"), &HotSpot::clicked, this, &RenalCalculator::Circle21Click);
    connect(spot("Circle119"), &HotSpot::clicked, this, &RenalCalculator::addToFollowUpRequested);
    connect(CambioEcuacion, &TextLabel::clicked, this, &RenalCalculator::CambioEcuacionClick);
    connect(VerDetalles, &TextLabel::clicked, this, &RenalCalculator::VerDetallesClick);
    connect(spot("Circle131"), &HotSpot::clicked, this, &RenalCalculator::Circle131Click);
    connect(spot("Circle132"), &HotSpot::clicked, this, &RenalCalculator::Circle132Click);
    connect(Unidades, &TextLabel::clicked, this, &RenalCalculator::UnidadesClick);
    connect(PaginaFormulas, &TextLabel::clicked, this, &RenalCalculator::PaginaFormulasClick);
    // The formulas open on their first page.
    connect(spot("Circle3"), &HotSpot::clicked, this, [this] { showFormulasPage(0); });
    connect(CambioAlbumCreat, &QSlider::valueChanged, this, &RenalCalculator::CambioAlbumCreatChange);

    connect(SST0, &QTimer::timeout, this, &RenalCalculator::SST0Timer);
    connect(SST8, &QTimer::timeout, this, &RenalCalculator::SST8Timer);
    connect(SST9, &QTimer::timeout, this, &RenalCalculator::SST9Timer);
    orderKeyboard();
}

void RenalCalculator::orderKeyboard()
{
    // Tab goes through the data entry as it is read: the top bar, the units, +info, the
    // ten values top to bottom and left to right, sex and origin, then the
    // buttons that act on all values at once. The sliders have no stop (see
    // buildDataEntry()).
    ScreenKit::setKeyboardOrder(m_host.builder(Screen::PatientData).panel(),
                                {QStringLiteral("Circle1"), QStringLiteral("Circle101"), QStringLiteral("Circle2"),
                                 QStringLiteral("Unidades"), QStringLiteral("Circle102"), QStringLiteral("CA01"), QStringLiteral("CA03"),
                                 QStringLiteral("CA02"), QStringLiteral("CA05"), QStringLiteral("CA04"),
                                 QStringLiteral("CA06"), QStringLiteral("CA09"), QStringLiteral("CA07"),
                                 QStringLiteral("CA08"), QStringLiteral("CA10"), QStringLiteral("Circle34"),
                                 QStringLiteral("Circle45"), QStringLiteral("Circle18"), QStringLiteral("Circle4"),
                                 QStringLiteral("Circle20")});
}

// ---- What the screens hold ----

QString RenalCalculator::patientSex() const
{
    // Only two letters: anything not male is shown as F.
    return m_model.isMale() ? QStringLiteral("M") : QStringLiteral("F");
}

void RenalCalculator::showInputs()
{
    // Runs on every model change: each field label is rewritten in the units in force, then the
    // spoken values and the typing box follow.
    for (int n = 1; n <= 10; ++n)
        E[size_t(n - 1)]->setText(entryText(n, m_model.field(n), units()));
    SEX->setText(patientSex());
    Afro->setFill(QColor::fromRgba(m_model.afroAmerican() ? AfroOn : AfroOff));
    showSpokenInputs();
    showEntryBox();
}

void RenalCalculator::showSpokenInputs()
{
    const Language &language = m_host.language();
    // A field's spoken value is its shown text, a space and its unit's name in the units in force.
    for (int n = 1; n <= 10; ++n)
        if (HotSpot *spot = CA[size_t(n - 1)])
            spoken::setValue(spot, E[size_t(n - 1)]->text() + QLatin1Char(' ')
                                       + language.text(fieldUnits(n, units()).unit));
    // The sex is spoken as a word, not as the letter on screen.
    const QString sex = language.text(isMale() ? TextId::ValueMale : TextId::ValueFemale);
    spoken::setValue(SEX, sex);
    // Both the circle and its hot spot carry the checked state.
    for (QWidget *afro : {static_cast<QWidget *>(Afro), static_cast<QWidget *>(AfroSpot)})
        if (afro)
            spoken::setChecked(afro, isAfroAmerican());
    if (SexSpot)
        spoken::setValue(SexSpot, sex);
}

int RenalCalculator::selectedField() const
{
    // The first field whose picture is shown, 1 to 10, or 0 when none is.
    for (int n = 1; n <= 10; ++n)
        if (!OP[n - 1]->isHidden())
            return n;
    return 0;
}

// ---- Data entry ----

void RenalCalculator::sele(int n)
{
    // Any refusal shown belongs to the old field; Decimal is shown again here and hidden below
    // only for a field with no fractions.
    hideRefusal();
    Decimal->show();
    for (SvgPicture *marker : OP)
        marker->hide();
    // n outside 1..10, such as the 0 from Circle20Click, only clears the selection.
    if (n >= 1 && n <= 10) {
        OP[n - 1]->show();
        // The fraction slider counts the field's finest unit; a whole field has none.
        const int steps = fractionSteps(n, units());
        {
            // The field's value is loaded next; the old one is not its.
            const QSignalBlocker blocker(Decimal);
            // steps - 1 is the last value: 100 steps give 0..99 and 10 give 0..9, while a whole
            // field's 1 would give 0, so at least 1 keeps a range. Without the blocker, a value
            // clipped here would reach EnteroChange, which already sees the new field selected.
            Decimal->setMaximum(std::max(steps - 1, 1));
        }
        if (steps == 1)
            Decimal->hide();
    }
}

QString RenalCalculator::introducir(double ent, double dec) const
{
    return textFor(ent, dec);
}

void RenalCalculator::extraer(const QString &valor)
{
    bool ok = false;
    // Only checks that the text reads as a number in the current locale; slidersFor does the
    // splitting.
    readNumber(valor, QLocale(), &ok);
    if (!ok) {
        // Text that is not a number, such as "-.--", puts both sliders at 0.
        Decimal->setValue(0);
        Entero->setValue(0);
        return;
    }
    const int n = selectedField();
    const SliderValues sliders = slidersFor(n, valor, units());
    // A field with no fractions leaves Decimal as it is, hidden by sele.
    if (fractionSteps(n, units()) > 1)
        Decimal->setValue(sliders.hundredths);
    Entero->setValue(sliders.whole);
}

void RenalCalculator::EnteroChange()
{
    // The sliders are being set to the selected field's value.
    if (m_loadingField)
        return;
    // A slider moved by hand wins over digits being typed.
    if (m_typing)
        dropTyping();
    // With no field selected n is 0, and a moved slider then selects Age, unless resetInputs is
    // putting the sliders back to 0 under CargandoValores.
    const int n = selectedField();
    if (n == 1) {
        // Age takes the whole slider value, without decimals.
        m_model.setField(1, Entero->value());
    } else if (n >= 2) {
        // Sliders that show the field's value leave it as it is held (a
        // value converted from other units keeps its decimals).
        const int steps = fractionSteps(n, units());
        // A field showing "1.23" with the sliders at 1 and 23 rebuilds "1.23", so the model is
        // left alone; moving Decimal to 24 gives "1.24" and sets the field.
        const QString text = textFor(n, Entero->value(), steps > 1 ? Decimal->value() : 0, units());
        if (text != E[size_t(n - 1)]->text())
            m_model.setShownField(n, readNumber(text));
    } else if (!CargandoValores) {
        // A slider moved with nothing selected: select Age instead.
        CAClick(1);
    }
}

void RenalCalculator::CAClick(int n)
{
    if (n < 1 || n > 10)
        return;
    sele(n);
    // Never clip the stored value while it is loaded.
    Entero->setMaximum(100000);
    // m_loadingField makes EnteroChange ignore the slider moves extraer makes, so loading a field
    // never writes it back.
    m_loadingField = true;
    extraer(E[size_t(n - 1)]->text());
    m_loadingField = false;
    // After loading, the field's own maximum is put back.
    Entero->setMaximum(fieldUnits(n, units()).wholeMaximum);
}

void RenalCalculator::SEXClick()
{
    m_model.setSex(isMale() ? Sex::Female : Sex::Male);
    // The signal carries the new sex, read after the model changed it.
    emit patientSexChanged(isMale());
}

QString RenalCalculator::withClearingNote(const QString &question) const
{
    // The guard callback, when set and returning text, adds its note to the question; no guard or
    // an empty note leaves the question as it is.
    const QString note = m_clearingGuard ? m_clearingGuard() : QString();
    return note.isEmpty() ? question : m_host.language().text(TextId::GenQuestionWithNote).arg(question, note);
}

void RenalCalculator::SEXButtonClick()
{
    // Without a note the sex changes at once; with one, the user is asked first with the note
    // attached.
    const QString note = m_clearingGuard ? m_clearingGuard() : QString();
    if (!note.isEmpty() &&
        !m_host.platform().askToDiscard(withClearingNote(m_host.language().text(TextId::ChangeSexQuestion))))
        return;
    SEXClick();
}

void RenalCalculator::AfroClick()
{
    // No question: the origin flips at once.
    m_model.setAfroAmerican(!isAfroAmerican());
}

void RenalCalculator::resetInputs(bool defaults)
{
    // Typing is dropped first, so a half-typed value never lands on the cleared data.
    dropTyping();
    // CargandoValores keeps EnteroChange from selecting Age when the sliders go back to 0 with no
    // field selected.
    CargandoValores = true;
    Decimal->show();
    for (SvgPicture *marker : OP)
        marker->hide();
    // A ratio set by hand belonged to the patient whose data are gone.
    m_model.reset(defaults);
    // Listeners learn the sex the reset left.
    emit patientSexChanged(isMale());
    Decimal->setValue(0);
    Entero->setValue(0);
    CargandoValores = false;
    // The report identifier is forgotten, so the next report asks again and offers the follow-up
    // suggestion.
    m_reportPatientId.clear();
    m_reportPatientAsked = false;
    emit patientCleared();
}

void RenalCalculator::Circle4Click()
{
    const Language &language = m_host.language();
    if (!m_host.platform().askToDiscard(withClearingNote(language.text(TextId::ClearAllQuestion))))
        return;
    // false gives cleared values, where Circle18Click asks for the defaults with true.
    resetInputs(false);
    m_model.clearComputedRatio();
    // The ratio goes to 0 before the maximum drops to 100, so the value is never clipped on the
    // way.
    CambioAlbumCreat->setRatio(0);
    CambioAlbumCreat->setRatioMaximum(100);
    m_model.clearComputedRatio(); // also when the slider's change was not handled
    // The alerts stop and the button frame hides, which stopAlerts alone does not do.
    stopAlerts();
    AlertScreener->hide();
    m_host.platform().processEvents();
}

void RenalCalculator::Circle18Click()
{
    const Language &language = m_host.language();
    if (!m_host.platform().askToDiscard(withClearingNote(language.text(TextId::RenalDefaultValuesQuestion))))
        return;
    resetInputs(true);
    m_host.platform().processEvents();
}

void RenalCalculator::Circle20Click()
{
    // A refused typed value keeps the data entry open.
    if (!finishTyping())
        return;
    // The selection is cleared before leaving, so no field stays selected behind the results.
    sele(0);
    // The results screen is shown first, then filled.
    m_host.Pantalla(Screen::Results);
    NUCLEOCALCULO();
}

void RenalCalculator::Circle102Click()
{
    m_host.platform().notify(m_host.language().text(TextId::RenalInfo));
}

// ---- Results ----

void RenalCalculator::NUCLEOCALCULO()
{
    m_model.calculate(m_host.platform().now());
    const RenalResult &result = m_model.result();
    // Each label gets its result text in the units in force.
    for (int n = 1; n <= 12; ++n)
        S[size_t(n - 1)]->setText(resultText(result, n, units()));
    showStagingEquation();

    try {
        // Off while the slider is set from the calculation, so CambioAlbumCreatChange does not
        // take the move as a hand-set ratio.
        DeslizadorActivo = false;
        setRatioSliderFromCalculation();
        DeslizadorActivo = true;
        // A calculation raises its alerts anew: they blink again.
        stopAlerts();
        ProgPoli();
        ESTADIAR();
    } catch (...) {
        m_host.platform().beep();
    }
}

void RenalCalculator::setRatioSliderFromCalculation()
{
    // The slider moves in the ratio's unit of the units in force.
    const double computed = ratioToUnits(m_model.computedRatio(), units());
    // The maximum is set before the value so that the old maximum cannot clip it; if either is
    // refused, the slider returns to 0 on a 0..100 scale.
    const double maximum = ratioSliderMaximum(computed, ScaleRule::Calculation);
    if (!CambioAlbumCreat->setRatioMaximum(maximum) || !CambioAlbumCreat->setRatio(computed)) {
        CambioAlbumCreat->setRatio(0);
        CambioAlbumCreat->setRatioMaximum(100);
    }
}

void RenalCalculator::ESTADIAR()
{
    // SCKP gets the model's stage text, which showStage, showSpokenResults, GRAFICAR and the
    // reports read back from the label.
    SCKP->setText(m_model.stage());
    showStage();
    showNote();
    showSpokenResults();
}

void RenalCalculator::showStage()
{
    const QString stage = SCKP->text();
    const int marker = kdigoMarkerFor(stage);
    // 0 means no map cell: the octagon, caption and risk hide, and the stage text goes back to
    // black.
    if (marker == 0) {
        for (QWidget *part : {static_cast<QWidget *>(OctagonoEstadio), static_cast<QWidget *>(TituloEstadio),
                              static_cast<QWidget *>(RiesgoEstadio)})
            part->hide();
        SCKP->setTextColor(Qt::black);
        return;
    }
    const Language &language = m_host.language();
    const KdigoMapColour colour = kdigoMapColour(marker);
    // The map cell's colour decides the ink: white on cells marked for light text, dark blue and
    // black on the others.
    const QColor text = colour.lightText ? QColor(Qt::white) : Palette::darkBlue();
    OctagonoEstadio->setFill(QColor::fromRgba(colour.fill));
    TituloEstadio->setText(language.text(TextId::StageCaption));
    TituloEstadio->setTextColor(text);
    RiesgoEstadio->setText(language.text(riskWords(kdigoRiskFor(stage), true)));
    RiesgoEstadio->setTextColor(text);
    SCKP->setTextColor(colour.lightText ? QColor(Qt::white) : QColor(Qt::black));
    for (QWidget *part : {static_cast<QWidget *>(OctagonoEstadio), static_cast<QWidget *>(TituloEstadio),
                          static_cast<QWidget *>(RiesgoEstadio)})
        part->show();
}

void RenalCalculator::showSpokenResults()
{
    const Language &language = m_host.language();
    const QString notCalculated = language.text(TextId::ValueNotCalculated);
    for (TextLabel *result : S)
        spoken::setValue(result, showsNumber(result->text()) ? QString() : notCalculated);
    // The staging eGFR is named with its equation and year.
    const StagingEquation equation = m_model.calculated() ? m_model.result().stagingEquation
                                                          : stagingEquationFor(AdultAge, m_model.adultEquation());
    const QString egfr = language.text(TextId::ValueCkdEpi).arg(stagingEquationName(equation));
    spoken::setName(S[7], egfr);
    // The flowchart's copy of the staging eGFR gets the same name.
    spoken::setName(SS8b, egfr);
    for (TextLabel *copy : {SS8b, SS9b})
        spoken::setValue(copy, showsNumber(copy->text()) ? QString() : notCalculated);

    // The stage and its risk, "G3a A2: high risk".
    const QString stage = SCKP->text();
    QString said;
    // A stage of "-" is spoken as no stage; any other text without a map cell is spoken as not
    // calculated.
    if (kdigoMarkerFor(stage) > 0)
        said = language.text(TextId::ValueStageRisk)
                   .arg(stage, language.text(riskWords(kdigoRiskFor(stage), false)));
    else
        said = language.text(stage == QLatin1String("-") ? TextId::ValueNoStage : TextId::ValueNotCalculated);
    spoken::setValue(SCKP, said);
    if (StageSpot)
        spoken::setValue(StageSpot, said);
}

void RenalCalculator::describeMap()
{
    const Language &language = m_host.language();
    // m_mapStage is set by GRAFICAR, so the description follows the map last drawn, not the
    // current stage label.
    const int marker = kdigoMarkerFor(m_mapStage);
    if (marker == 0) {
        spoken::setDescription(MapaKdigo, language.text(TextId::KdigoMapNoCell));
        return;
    }
    spoken::setDescription(MapaKdigo, language.text(TextId::KdigoMapCell)
                                          .arg(QLatin1Char('G') + m_mapStage,
                                               language.text(kdigoMapColour(marker).name),
                                               language.text(riskWords(kdigoRiskFor(m_mapStage), false))));
}

void RenalCalculator::showStagingEquation()
{
    const Language &language = m_host.language();
    const AdultEquation adult = m_model.adultEquation();
    const StagingEquation equation = m_model.calculated() ? m_model.result().stagingEquation
                                                          : stagingEquationFor(AdultAge, adult);
    // Two lines: the octagon narrows towards its top.
    QString name = stagingEquationName(equation);
    // The last space becomes a line break, so a three-word name shows its first two words on one
    // line and the last on the next; a name with no space after its first character stays on one
    // line.
    const int space = name.lastIndexOf(QLatin1Char(' '));
    if (space > 0)
        name.replace(space, 1, QLatin1Char('\n'));
    EcuacionFG->setText(name);

    // Present only when the equation is locked.
    if (EcuacionFijada) {
        EcuacionFijada->setText(language.text(TextId::RenalEquationLocked));
        EcuacionFijada->setToolTip(language.text(TextId::RenalEquationSetByAdministrator));
    }
    // The switch is named by the equation it stages adults with and the one it switches to.
    const QString adultNow = stagingEquationName(stagingEquationFor(AdultAge, adult));
    // When locked, the switch is named only by the equation in force; otherwise by it and the one
    // nextAdultEquation gives.
    spoken::setName(CambioEcuacion,
                    EcuacionFijada ? language.text(TextId::SpotStagingEquationLocked).arg(adultNow)
                                   : language.text(TextId::SpotStagingEquation)
                                         .arg(adultNow, stagingEquationName(
                                                            stagingEquationFor(AdultAge, nextAdultEquation(adult)))));
    // The cystatin captions and the note depend on the equation too, so they follow every change
    // of it.
    showCystatinFamily();
    showNote();
}

void RenalCalculator::showCystatinFamily()
{
    const Language &language = m_host.language();
    const CystatinFamily family = cystatinFamily(m_model.result(), m_model.adultEquation());
    // The values are rewritten only after a calculation; the captions and spoken names always
    // follow the equation.
    if (m_model.calculated()) {
        // S10 and S11 are rewritten from the cystatin family of the chosen equation, over what
        // NUCLEOCALCULO wrote from resultText.
        S[9]->setText(formatResult(family.creatinineCystatin, resultPattern(10)));
        S[10]->setText(formatResult(family.cystatin, resultPattern(11)));
    }
    TituloS10->setText(language.text(TextId::ResultCreatCysCaption).arg(family.creatinineCystatinEquation));
    TituloS11->setText(language.text(TextId::ResultCysCaption).arg(family.cystatinEquation));
    spoken::setName(S[9], language.text(TextId::ValueCreatCysOf).arg(family.creatinineCystatinEquation));
    spoken::setName(S[10], language.text(TextId::ValueCysOf).arg(family.cystatinEquation));
}

void RenalCalculator::showNote()
{
    const Language &language = m_host.language();
    const AdultEquation adult = m_model.adultEquation();
    const RenalResult &result = m_model.result();
    const bool calculated = m_model.calculated();
    const StagingEquation equation = calculated ? result.stagingEquation : stagingEquationFor(AdultAge, adult);
    const QString adultName = stagingEquationName(stagingEquationFor(AdultAge, adult));
    QString note;
    // The first matching case wins: a calculated result not graded under two shows only that note,
    // even with KFRE risks present.
    if (calculated && result.stageGap == Gap::NotGradedUnderTwo) {
        note = language.text(TextId::RenalNoteUnderTwo);
    } else if (calculated && result.stageGap == Gap::HeightNeededForCkidU25 && result.ckidU25Cystatin) {
        // The stage waits for the height; cystatin C already gives a value.
        note = language.text(TextId::RenalNoteHeightNeeded)
                   .arg(formatResult(result.ckidU25Cystatin, Pattern::Grouped),
                        gfrCategoryName(gfrCategory(shownTwoDecimals(*result.ckidU25Cystatin))));
    } else if (calculated && result.stageGap != Gap::None) {
        // Any other gap is described in words by gapText.
        note = language.text(TextId::RenalNoteNoStage).arg(gapText(result.stageGap, language));
    } else if (calculated && result.confirmationDiffers) {
        note = language.text(TextId::RenalNoteConfirmationDiffers)
                   .arg(gfrCategoryName(result.confirmationCategory), gfrCategoryName(result.category));
    } else if (calculated && result.ckidU25BesideDiffers) {
        note = language.text(TextId::RenalNoteU25Differs)
                   .arg(gfrCategoryName(result.ckidU25BesideCategory), gfrCategoryName(result.category));
    } else if (calculated && result.kfre2Years && result.kfre5Years) {
        // The risks are formatted in the system locale with two decimals.
        const QLocale locale;
        note = language.text(TextId::RenalNoteKfre)
                   .arg(formatNumber(*result.kfre2Years, Pattern::TwoDecimals, locale),
                        formatNumber(*result.kfre5Years, Pattern::TwoDecimals, locale));
    } else if (equation == StagingEquation::CkidU25) {
        note = language.text(TextId::RenalU25Note).arg(adultName);
    } else if (equation == StagingEquation::CkdEpi2021) {
        note = language.text(TextId::RenalRaceFreeNote);
    }
    // Other equations with nothing else to say leave the note empty, and it hides.
    NotaEcuacion->setText(note);
    NotaEcuacion->setVisible(!note.isEmpty());
}

void RenalCalculator::setAdultEquation(AdultEquation equation)
{
    // Only the model and its texts change; results are recalculated by the caller when needed, as
    // CambioEcuacionClick does.
    m_model.setAdultEquation(equation);
    showStagingEquation();
}

void RenalCalculator::CambioEcuacionClick()
{
    if (EcuacionFijada)
        return; // set by the administrator
    // The map hides, as the stage it showed may change.
    GRAFICA->hide();
    const AdultEquation next = nextAdultEquation(m_model.adultEquation());
    setAdultEquation(next);
    // Remembered for the next start. A settings file that is not written (a
    // link, a FIFO, a file too large or unreadable, a full disk) is left as
    // it was: the choice holds for this run, and the first time this happens
    // the person is told why.
    const QString path = Settings::filePath();
    const Settings::WriteResult saved = Settings::writeValue(
        path, QStringLiteral("renal"), QStringLiteral("equation"), adultEquationWord(next));
    if (!saved.written() && !m_settingsNoticeShown) {
        m_settingsNoticeShown = true;
        m_host.platform().notify(Settings::notWrittenNotice(path, saved, m_host.language().EnEspanol));
    }
    // Only an existing result is recalculated with the new equation; before a calculation only the
    // texts change.
    if (m_model.calculated())
        NUCLEOCALCULO();
}

void RenalCalculator::VerDetallesClick()
{
    GRAFICA->hide();
    const Language &language = m_host.language();
    const bool spanish = language.EnEspanol;
    QStringList lines;
    if (m_model.calculated()) {
        const RenalResult &result = m_model.result();
        ReportTexts texts = reportTexts(m_model.calculationInput(), result);
        // The stage is taken from the label, so a restaging by a hand-set ratio shows in the
        // details.
        texts.stage = SCKP->text();
        lines << language.text(TextId::ReportStagingEquation) + texts.stagingEquation + QLatin1Char('.');
        lines << language.text(TextId::ReportStage) + texts.stage;
        lines << QString();
        lines << calculationDetailLines(texts, spanish);
    } else {
        lines << language.text(TextId::ReportNotCalculated);
    }
    TextPage page;
    page.title = language.text(TextId::RenalDetailsTitle);
    page.body = lines.join(QLatin1Char('\n'));
    page.titleFontSize = 14;
    page.bodyFontSize = 12;
    // Back from the text page goes to the results.
    page.returnScreen = Screen::Results;
    emit textPageRequested(page);
}

PatientReport RenalCalculator::patientReport() const
{
    const bool spanish = m_host.language().EnEspanol;
    PatientReportInput content;
    content.texts = reportTexts(m_model.calculationInput(), m_model.result());
    content.texts.calculatedAt = m_model.calculatedAt();
    // The stage as the screen shows it: a ratio set by hand restages it.
    content.texts.stage = m_model.stage();
    content.texts.ratioSetByHand = m_model.ratioSetByHand();
    content.screening = m_model.screening();
    content.spanish = spanish;
    content.patientId = m_reportPatientId;
    // m_markedOrgans and m_reportExtras are optional callbacks, and the extra sections come after
    // the ones buildPatientReport makes.
    if (m_markedOrgans)
        content.organs = m_markedOrgans(spanish);
    QList<ReportSection> extra;
    if (m_reportExtras)
        m_reportExtras(extra, spanish);
    PatientReport report = buildPatientReport(content);
    report.sections << extra;
    return report;
}

bool RenalCalculator::reportReady()
{
    GRAFICA->hide();
    Platform &platform = m_host.platform();
    if (!m_model.calculated()) {
        platform.notify(m_host.language().text(TextId::RenalReportNotCalculated));
        return false;
    }
    // What was typed for this patient's last report, else what was typed
    // on the follow-up; an identifier deliberately emptied stays empty.
    QString offered = m_reportPatientId;
    // The follow-up suggestion is offered only before the first question for this patient, and
    // only when no identifier is kept.
    if (!m_reportPatientAsked && offered.isEmpty() && m_patientIdSuggestion)
        offered = m_patientIdSuggestion();
    const std::optional<QString> typed =
        platform.askText(m_host.language().text(TextId::RenalReportPatientQuestion), offered, PatientIdMaxLength);
    // Cancelling the question cancels the report.
    if (!typed)
        return false;
    // One line in the header: tabs and line breaks read as spaces.
    m_reportPatientId = typed->simplified().left(PatientIdMaxLength);
    m_reportPatientAsked = true;
    return true;
}

void RenalCalculator::Circle131Click()
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    if (!reportReady())
        return;
    // A name with the date, in the user's documents folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(
        language.text(TextId::RenalReportFileName).arg(platform.now().date().toString(Qt::ISODate)));
    QString path = platform.saveFileName(language.text(TextId::RenalReportSaveCaption),
                                         language.text(TextId::RenalReportFileFilter), suggested);
    if (path.isEmpty())
        return;
    // Any other ending gets ".pdf" added.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    // The paper word from the settings, else the default for the locale.
    const PaperSize paper = paperFromWord(m_host.settings().reportPaper, QLocale()).value_or(defaultPaper(QLocale()));
    QString error;
    if (!savePatientReportPdf(path, patientReport(), paper, &error))
        platform.notify(language.text(TextId::RenalReportCannotSave).arg(error));
}

void RenalCalculator::Circle132Click()
{
    const Language &language = m_host.language();
    Platform &platform = m_host.platform();
    if (!reportReady())
        return;
    const PatientReport report = patientReport();
    // painted starts true, so the notice needs print to report failure and the painting, if it
    // ran, to have failed as well.
    bool painted = true;
    const bool printed = platform.print(language.text(TextId::RenalReportPrintTitle), [&](QPagedPaintDevice &printer) {
        painted = paintPatientReport(printer, report);
        return painted;
    });
    if (printed || painted)
        return;
    platform.notify(language.text(TextId::RenalReportCannotPrint));
}

void RenalCalculator::GRAFICAR()
{
    const QString stage = SCKP->text();
    for (Shape *marker : GS)
        marker->hide();
    // The map is shown and raised above the results before the cell is chosen; a stage with no
    // cell hides it again.
    GRAFICA->show();
    GRAFICA->raise();
    const int marker = kdigoMarkerFor(stage);
    if (marker > 0)
        GS[size_t(marker - 1)]->show();
    else
        GRAFICA->hide();
    // m_mapStage is emptied when there is no cell, so describeMap gives the no-cell description.
    m_mapStage = marker > 0 ? stage : QString();
    describeMap();
}

void RenalCalculator::SCKPClick()
{
    // The stage button toggles the map.
    if (!GRAFICA->isHidden())
        GRAFICA->hide();
    else
        GRAFICAR();
}

void RenalCalculator::Circle37Click()
{
    hideMap();
}

void RenalCalculator::hideMap()
{
    GRAFICA->hide();
}

void RenalCalculator::CambioAlbumCreatChange()
{
    // Off while the program sets the slider.
    if (!DeslizadorActivo)
        return;
    const double value = CambioAlbumCreat->ratio();
    m_model.setShownHandRatio(value);
    // S09 shows the slider's value at once, in the blank-grouped pattern.
    S[8]->setText(formatNumber(value, Pattern::BlankGrouped));
    // Rescaling below the value clips it, which comes back here with the clipped value.
    if (!CambioAlbumCreat->setRatioMaximum(ratioSliderMaximum(value, ScaleRule::Hand))) {
        // If even the rescaling fails, the label reads 0 and the scale returns to 0..100.
        S[8]->setText(QStringLiteral("0"));
        CambioAlbumCreat->setRatioMaximum(100);
    }
    const QString computed = formatNumber(ratioToUnits(m_model.computedRatio(), units()), Pattern::TwoDecimals);
    const QString chosen = formatNumber(CambioAlbumCreat->ratio(), Pattern::TwoDecimals);
    // Compared as two-decimal text: a computed 45.67 and a slider at 4567 hundredths both read
    // "45.67", so the computed ratio stays and nothing is restaged.
    if (computed != chosen) {
        // A hand-set ratio replaces the urine inputs.
        m_model.applyShownHandRatio(CambioAlbumCreat->ratio());
        ESTADIAR();
        ProgPoli();
    }
    showSpokenResults();
}

void RenalCalculator::Circle21Click()
{
    GRAFICA->hide();
    // The texts are read from the labels as shown, so the clipboard holds what the screens
    // display, with the calculation's details added only when there is one.
    ReportTexts texts;
    texts.units = units();
    for (int n = 0; n < 10; ++n)
        texts.entry[n] = E[size_t(n)]->text();
    texts.sex = patientSex();
    texts.afroAmerican = isAfroAmerican();
    texts.stage = SCKP->text();
    for (int n = 0; n < 12; ++n)
        texts.result[n] = S[size_t(n)]->text();
    if (m_model.calculated()) {
        addCalculationTexts(texts, m_model.calculationInput(), m_model.result());
        texts.calculatedAt = m_model.calculatedAt();
    }
    texts.ratioSetByHand = m_model.ratioSetByHand();

    const Language &language = m_host.language();
    Memoria &memoria = m_host.memoria();
    // The memo is emptied before the lines go in, then copied to the clipboard.
    memoria.clear();
    for (const QString &line : reportLines(texts, language.EnEspanol))
        memoria.append(line);
    memoria.copyToClipboard(m_host.platform());
    m_host.platform().notify(
        language.text(TextId::DataCopiedNotice));
}

// ---- Screening ----

void RenalCalculator::stopAlerts()
{
    // Timers stop and the four frames hide; AlertScreener is left to the callers, which hide or
    // show it themselves.
    SST8->stop();
    SST9->stop();
    SST0->stop();
    for (QWidget *frame : {static_cast<QWidget *>(SS8), static_cast<QWidget *>(SS9),
                           static_cast<QWidget *>(SSS8b), static_cast<QWidget *>(SSS9b)})
        frame->hide();
    // With nothing blinking or shown any more, showAlertLine hides the line.
    showAlertLine();
}

void RenalCalculator::raiseAlert(QTimer *timer, QDateTime &since, std::initializer_list<QWidget *> frames)
{
    // Steady means the blinking has ended with the first frame left shown; only that frame is
    // read.
    const bool steady = !timer->isActive() && !(*frames.begin())->isHidden();
    // A running blink goes on and a steady alert stays steady; only a hidden, stopped alert starts
    // blinking again.
    if (timer->isActive() || steady)
        return;
    // since is the caller's own member, which blink reads to end the blinking.
    since = m_host.platform().now();
    timer->setInterval(125);
    timer->start();
}

void RenalCalculator::showAlertLine()
{
    // An alert counts while it blinks or while its frame is shown.
    const bool lowGfr = SST8->isActive() || !SS8->isHidden();
    const bool albuminuria = SST9->isActive() || !SS9->isHidden();
    if (!lowGfr && !albuminuria) {
        AlertaCribado->hide();
        AlertaCribado->clear();
        return;
    }
    const Language &language = m_host.language();
    const bool si = units() == UnitSystem::Si;
    // The albuminuria wording has SI variants; the low-eGFR line has none.
    const TextId line = lowGfr && albuminuria ? (si ? TextId::AlertLineBothSi : TextId::AlertLineBoth)
                        : lowGfr              ? TextId::AlertLineLowGfr
                                              : (si ? TextId::AlertLineAlbuminuriaSi : TextId::AlertLineAlbuminuria);
    const TextId said = lowGfr && albuminuria ? (si ? TextId::AlertScreeningBothSi : TextId::AlertScreeningBoth)
                        : lowGfr              ? TextId::AlertScreeningLowGfr
                                              : (si ? TextId::AlertScreeningAlbuminuriaSi
                                                    : TextId::AlertScreeningAlbuminuria);
    // Announced only when the line appears or its words change, so repeated calls do not repeat
    // the alert to screen readers.
    const bool news = AlertaCribado->isHidden() || AlertaCribado->text() != language.text(line);
    AlertaCribado->setText(language.text(line));
    AlertaCribado->setAccessibleName(language.text(said));
    AlertaCribado->show();
    if (news)
        spoken::announce(AlertaCribado);
}

void RenalCalculator::ProgPoli()
{
    // The flowchart's octagons copy the eGFR and ratio labels as shown.
    SS8b->setText(S[7]->text());
    SS9b->setText(S[8]->text());
    TotNoMen->hide();
    TotMen->hide();
    TotWomen->hide();

    // Decided by the renal core, as for a batch run.
    const Screening &check = m_model.screening();
    if (check.ageRefused) {
        // The ratio slider then ignores moves until the next NUCLEOCALCULO sets DeslizadorActivo
        // again.
        DeslizadorActivo = false;
        // An alert of an earlier patient must not keep blinking over refused input.
        stopAlerts();
        AlertScreener->hide();
        m_host.platform().notify(m_host.language().text(TextId::RenalCheckInputValues));
        // Placeholder values stand in the octagons while the inputs are refused.
        SS8b->setText(QStringLiteral(">90"));
        SS9b->setText(units() == UnitSystem::Si ? QStringLiteral("<3") : QStringLiteral("<30"));
        return;
    }

    if (check.lowGfr) {
        // raiseAlert restarts the blinking only for an alert neither running nor steady.
        raiseAlert(SST8, m_blinkSince8, {SS8, SSS8b});
    } else {
        SST8->stop();
        SS8->hide();
        SSS8b->hide();
    }
    if (check.albuminuria) {
        raiseAlert(SST9, m_blinkSince9, {SS9, SSS9b});
    } else {
        SST9->stop();
        SS9->hide();
        SSS9b->hide();
    }
    const bool raised = SST8->isActive() || SST9->isActive() || !SS8->isHidden() || !SS9->isHidden();
    if (raised) {
        // The button's frame blinks again along with a newly raised alert.
        if (SST8->isActive() || SST9->isActive()) {
            if (!SST0->isActive()) {
                m_blinkSince0 = m_host.platform().now();
                SST0->setInterval(125);
                SST0->start();
            }
        } else if (!SST0->isActive()) {
            AlertScreener->show();
        }
    } else {
        SST0->stop();
        AlertScreener->hide();
    }
    showAlertLine();

    // One path overlay at most; FlowPath::None leaves all three hidden.
    switch (check.path) {
    case FlowPath::Men: TotMen->show(); break;
    case FlowPath::NoMen: TotNoMen->show(); break;
    case FlowPath::Women: TotWomen->show(); break;
    case FlowPath::None: break;
    }
}

void RenalCalculator::blink(QTimer *timer, const QDateTime &since, std::initializer_list<QWidget *> frames)
{
    // Once the alert has drawn the eye long enough, its frames stay shown.
    if (since.msecsTo(m_host.platform().now()) >= AlertBlinkMs) {
        timer->stop();
        for (QWidget *frame : frames)
            frame->show();
        return;
    }
    // Shown for 125 ms, hidden for 500 ms.
    const bool shown = !(*frames.begin())->isHidden();
    timer->setInterval(shown ? 500 : 125);
    for (QWidget *frame : frames)
        frame->setVisible(!shown);
}

void RenalCalculator::SST0Timer()
{
    blink(SST0, m_blinkSince0, {AlertScreener});
}

void RenalCalculator::SST8Timer()
{
    blink(SST8, m_blinkSince8, {SS8, SSS8b});
}

void RenalCalculator::SST9Timer()
{
    blink(SST9, m_blinkSince9, {SS9, SSS9b});
}

// ---- Units ----

namespace {

// The soft ink of the pictures' unit captions.
const QColor UnitInk(0x4A, 0x5F, 0x8C);

// The data-entry fields whose unit changes with the units.
constexpr int UnitFields[] = {4, 5, 8, 9, 10};

// Where the picture would write field n's unit: under the value, down to the
// foot of its octagon (58 x 74, centred on the marker).
QRectF unitCaptionPlace(int n)
{
    // For field 4 the centre is (111 + 40, 258 + 50.5) = (151, 308.5); top is 311 + 9.3 = 320.3
    // and bottom 308.5 + 34.5 = 343, so the caption is (122, 320.3, 58, 22.7).
    const QPointF centre = MarkerPlace[n - 1] + QPointF(MarkerSize.width() / 2, MarkerSize.height() / 2);
    const double top = FieldPlace[n - 1].center().y() + 9.3;
    const double bottom = centre.y() + 37 - 2.5;
    return QRectF(centre.x() - 29, top, 58, bottom - top);
}

} // namespace

void RenalCalculator::buildUnits()
{
    ScreenBuilder m01 = m_host.builder(Screen::PatientData);
    // One caption per field in UnitFields, stored at n - 1; the other entries of UnidadE are not
    // set here.
    for (int n : UnitFields) {
        TextLabel *caption = m01.label(twoDigits("UnidadE", n), unitCaptionPlace(n), QStringLiteral("Arial"), 7.36,
                                       UnitInk, Qt::AlignHCenter | Qt::AlignTop, QString());
        caption->setWordWrap(false);
        // Clicks pass through to the hot spots, and the caption takes no Tab stop.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setFocusPolicy(Qt::NoFocus);
        QFont plain = caption->font();
        plain.setBold(false);
        caption->setFont(plain);
        UnidadE[size_t(n - 1)] = caption;
    }
    // The switch: the units in force, under the top bar on the left.
    Unidades = m01.label(QStringLiteral("Unidades"), {8, 68, 100, 18}, QStringLiteral("Arial"), 8,
                         Palette::darkBlue(), Qt::AlignCenter, QString());
    Unidades->setWordWrap(false);
    Unidades->setFitWidth(94, 7);
    QFont bold = Unidades->font();
    bold.setBold(true);
    Unidades->setFont(bold);
    Unidades->setStyleSheet(QStringLiteral(
        "TextLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D6E1F1);"
        " border: 1px solid #1B2F5E; border-radius: 8px; }"));
    Unidades->setClickable(true);
    Unidades->setCursor(Qt::PointingHandCursor);
    // An administrator who locks [units] system sets them for everybody.
    if (m_host.settings().isLocked(QStringLiteral("units"), QStringLiteral("system"))) {
        // Under the lock the switch is disabled, and UnidadesFijadas, made only here, is what
        // showUnits and UnidadesClick test.
        Unidades->setClickable(false);
        Unidades->setEnabled(false);
        Unidades->setCursor(Qt::ArrowCursor);
        UnidadesFijadas = m01.label(QStringLiteral("UnidadesFijadas"), {8, 86, 100, 10}, QStringLiteral("Arial"), 7,
                                    QColor(0x4B, 0x55, 0x63), Qt::AlignCenter, QString());
        UnidadesFijadas->setWordWrap(false);
        UnidadesFijadas->setFitWidth(100, 7);
    }

    ScreenBuilder m02 = m_host.builder(Screen::Results);
    UnidadS09 = m02.label(QStringLiteral("UnidadS09"), {120, 454.4, 86, 28.1}, QStringLiteral("Arial"), 8, UnitInk,
                          Qt::AlignHCenter | Qt::AlignTop, QString());
    UnidadS12 = m02.label(QStringLiteral("UnidadS12"), {228, 496.3, 74, 25.2}, QStringLiteral("Arial"), 7, UnitInk,
                          Qt::AlignHCenter | Qt::AlignTop, QString());
    TituloDeslizador = m02.label(QStringLiteral("TituloDeslizador"), {100, 501, 125, 18}, QStringLiteral("Arial"),
                                 7.5, UnitInk, Qt::AlignHCenter | Qt::AlignBottom, QString());
    TituloDeslizador->setWordWrap(true);
    for (TextLabel *caption : {UnidadS09, UnidadS12, TituloDeslizador}) {
        QFont plain = caption->font();
        plain.setBold(false);
        caption->setFont(plain);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->setFocusPolicy(Qt::NoFocus);
    }
    UnidadS09->setWordWrap(false);
    UnidadS12->setWordWrap(false);

    // The ratio's unit under the flowchart's small ratio octagon.
    ScreenBuilder m07 = m_host.builder(Screen::Flowchart);
    UnidadSS9b = m07.label(QStringLiteral("UnidadSS9b"), {207, 157, 80, 9}, QStringLiteral("Arial"), 7.5, UnitInk,
                           Qt::AlignCenter, QString());
    UnidadSS9b->setWordWrap(false);
    UnidadSS9b->setAttribute(Qt::WA_TransparentForMouseEvents);
    UnidadSS9b->setFocusPolicy(Qt::NoFocus);

    // The map's albuminuria limits, under the column heads A1..A3.
    ScreenBuilder map(m_host.kit(), GRAFICA);
    // Column edges in map units; A1 becomes mapUnits(85, 56, 53, 13) = (68, 44.8, 42.4, 10.4).
    const double columns[3][2] = {{85, 138}, {138, 191}, {191, 245}};
    for (int i = 0; i < 3; ++i) {
        LimiteA[size_t(i)] = map.label(twoDigits("LimiteA", i + 1),
                                       mapUnits(columns[i][0], 56, columns[i][1] - columns[i][0], 13),
                                       QStringLiteral("Arial"), 7, Palette::darkBlue(), Qt::AlignCenter, QString());
        LimiteA[size_t(i)]->setWordWrap(false);
        LimiteA[size_t(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        LimiteA[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        QFont plain = LimiteA[size_t(i)]->font();
        plain.setBold(false);
        LimiteA[size_t(i)]->setFont(plain);
    }
}

void RenalCalculator::showUnits()
{
    const Language &language = m_host.language();
    const UnitSystem now = units();
    // The switch is named by the system in force and by the one a click would choose.
    const UnitSystem other = now == UnitSystem::Si ? UnitSystem::Conventional : UnitSystem::Si;
    auto name = [&language](UnitSystem system) {
        return language.text(system == UnitSystem::Si ? TextId::UnitsSi : TextId::UnitsConventional);
    };
    Unidades->setText(name(now));
    if (UnidadesFijadas) {
        UnidadesFijadas->setText(language.text(TextId::UnitsSetByAdministrator));
        spoken::setName(Unidades, language.text(TextId::SpotUnitsLocked).arg(name(now)));
    } else {
        spoken::setName(Unidades, language.text(TextId::SpotUnits).arg(name(now), name(other)));
    }

    for (int n : UnitFields) {
        UnidadE[size_t(n - 1)]->setText(language.text(fieldUnits(n, now).unit));
        // The field's spoken unit follows the system, keeping width 52 and smallest size 9.
        describeValue(m_host.kit(), E[size_t(n - 1)], {FieldNames[n - 1].name, fieldUnits(n, now).unit, 52}, 9);
    }
    const TextId ratio = ratioUnit(now);
    const TextId calcium = calciumUnit(now);
    UnidadS09->setText(language.text(ratio));
    UnidadS12->setText(language.text(calcium));
    UnidadSS9b->setText(language.text(ratio));
    describeValue(m_host.kit(), S[8], {ResultNames[8].name, ratio, ResultNames[8].fitWidth}, 9);
    describeValue(m_host.kit(), S[11], {ResultNames[11].name, calcium, ResultNames[11].fitWidth}, 9);
    describeValue(m_host.kit(), SS9b, {TextId::ValueRatio, ratio, 38}, 7);
    TituloDeslizador->setText(language.text(TextId::RatioSliderCaption).arg(language.text(ratio)));
    // The ratio slider is read in the ratio unit of the system in force.
    spoken::setSliderUnit(CambioAlbumCreat, 100, language.text(ratio));
    const bool si = now == UnitSystem::Si;
    const TextId limits[3] = {si ? TextId::KdigoA1Si : TextId::KdigoA1Conventional,
                              si ? TextId::KdigoA2Si : TextId::KdigoA2Conventional,
                              si ? TextId::KdigoA3Si : TextId::KdigoA3Conventional};
    for (int i = 0; i < 3; ++i)
        LimiteA[size_t(i)]->setText(language.text(limits[i]));
}

void RenalCalculator::setUnits(UnitSystem units)
{
    // The model changes first, so every text below reads the new units.
    m_model.setUnits(units);
    showUnits();
    // The selected field's sliders in the field's new range and decimals.
    if (const int n = selectedField())
        CAClick(n);
    // The results and the stage in the new units, with their own limits.
    if (m_model.calculated()) {
        NUCLEOCALCULO();
    } else {
        for (int n : {9, 12})
            S[size_t(n - 1)]->setText(QStringLiteral("0"));
    }
}

void RenalCalculator::UnidadesClick()
{
    if (UnidadesFijadas)
        return; // set by the administrator
    // A value being typed is taken in the units it was typed in; a refused one stays.
    if (!finishTyping())
        return;
    const UnitSystem next = units() == UnitSystem::Si ? UnitSystem::Conventional : UnitSystem::Si;
    // setUnits does the switching; only a click stores the choice.
    setUnits(next);
    // Remembered for the next start, as the staging equation is.
    const QString path = Settings::filePath();
    const Settings::WriteResult saved =
        Settings::writeValue(path, QStringLiteral("units"), QStringLiteral("system"), unitSystemWord(next));
    // One notice per run, shared with the equation switch through m_settingsNoticeShown.
    if (!saved.written() && !m_settingsNoticeShown) {
        m_settingsNoticeShown = true;
        m_host.platform().notify(Settings::notWrittenNotice(path, saved, m_host.language().EnEspanol));
    }
}

// ---- Typed values ----

bool RenalCalculator::eventFilter(QObject *watched, QEvent *event)
{
    // The data entry is being destroyed with the window: nothing to do.
    if (!Tecleo)
        return false;
    // The sliders' own keys: only typing is redirected, and everything else moves the slider as
    // usual.
    if (watched == Entero || watched == Decimal) {
        // Digits typed on a slider go to the selected field.
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const int n = selectedField();
            const QString text = key->text();
            // Backspace, a digit, a point or the locale's decimal mark count as typing; any
            // modifier other than the keypad flag stops the forwarding.
            const bool typed = key->key() == Qt::Key_Backspace
                            || (!text.isEmpty() && (text.at(0).isDigit() || text == QLatin1String(".")
                                                    || text == QLocale().decimalPoint()));
            if (n >= 1 && typed && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                QWidget *field = CA[size_t(n - 1)];
                field->setFocus(Qt::OtherFocusReason);
                // A copy of the key goes to the field's hot spot once it has focus, and the
                // original is consumed, so the slider does not also move.
                QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
                QCoreApplication::sendEvent(field, &again);
                return true;
            }
        }
        return false;
    }
    // Tecleo's parent is the data-entry panel, filtered since buildDataEntry.
    if (watched == Tecleo->parentWidget()) {
        // Leaving the data entry takes what was typed, or forgets it if it is refused.
        if (event->type() == QEvent::Hide) {
            // A refused value is dropped rather than left waiting on a screen the user has left.
            if (m_typing && !finishTyping())
                dropTyping();
            hideRefusal();
            Tecleo->hide();
        }
        return false;
    }
    const auto found = std::find(CA.begin(), CA.end(), watched);
    if (found == CA.end())
        return false;
    // Hot spot position to field number, 1 to 10.
    const int n = int(found - CA.begin()) + 1;
    switch (event->type()) {
    case QEvent::FocusIn:
        fieldFocused(n, static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::FocusOut:
        fieldLeft(static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::ShortcutOverride: {
        // Escape cancels the typing here instead of going back.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override turns Escape into a key press for fieldKey instead of the back
        // shortcut, but only while typing or while a refusal shows.
        if (key->key() == Qt::Key_Escape && (m_typing || !AvisoEntrada->isHidden())) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        return fieldKey(n, static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

void RenalCalculator::fieldFocused(int n, Qt::FocusReason reason)
{
    // Back from a question or a menu: as it was.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // The typing state is kept, so a value half-typed before a question goes on afterwards.
        showEntryBox();
        return;
    }
    // Tab onto a field selects it.
    if (selectedField() != n)
        CAClick(n);
    // Focus from Tab or a click starts with nothing typed.
    m_keyboardField = n;
    m_typing = false;
    m_typed.clear();
    showEntryBox();
}

void RenalCalculator::fieldLeft(Qt::FocusReason reason)
{
    // Focus lost to a question or a menu keeps the typing.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // A refused value shows its refusal; the result is not used, as focus has already gone.
    finishTyping();
    // 0 hides the typing box.
    m_keyboardField = 0;
    showEntryBox();
}

bool RenalCalculator::fieldKey(int n, QKeyEvent *event)
{
    // Ctrl, Alt or Meta with the key leave it to shortcuts; Shift and keypad keys are typed.
    if ((event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        return false; // shortcuts
    m_keyboardField = n;
    const QLocale locale;
    // The first key starts a fresh text, replacing the field's value in the box; beyond 12
    // characters keys are ignored, but the box is still redrawn.
    auto typeText = [this](const QString &text) {
        if (!m_typing) {
            m_typing = true;
            m_typed.clear();
        }
        // Enough for the largest value and a mistake or two.
        if (m_typed.size() < 12)
            m_typed += text;
        hideRefusal();
        showEntryBox();
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_typing)
            return false; // the field's button: selects it
        finishTyping();
        return true;
    case Qt::Key_Escape:
        if (!m_typing && AvisoEntrada->isHidden())
            return false; // goes back
        dropTyping();
        return true;
    // When not typing, Backspace starts typing with an empty text, clearing the value shown; while
    // typing it removes the last character.
    case Qt::Key_Backspace:
        if (m_typing)
            m_typed.chop(1);
        typeText(QString());
        return true;
    // Delete only starts an empty text; while typing it does nothing.
    case Qt::Key_Delete:
        if (!m_typing)
            typeText(QString());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A refused typed value swallows the arrow key without stepping.
        if (!finishTyping())
            return true;
        const bool up = event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp;
        const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
        // One hundredth, or one; the age moves in whole years.
        const int step = page ? fractionSteps(n, units()) : 1;
        // PageUp on a field with 100 fraction steps moves 100 hundredths, one whole unit.
        stepField(n, up ? step : -step);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // A refused value keeps the field, so that it is typed again.
        return !finishTyping();
    default:
        break;
    }
    const QString text = event->text();
    // Keys without printable text, such as function keys, are left to others.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (event->key() == Qt::Key_Space && !m_typing)
        return false; // the field's button: selects it
    // A point is the decimal mark in every locale; anything else but digits
    // is kept as typed, and refused when the value is taken.
    typeText(text == QLatin1String(".") ? locale.decimalPoint() : text);
    return true;
}

bool RenalCalculator::finishTyping()
{
    if (!m_typing)
        return true;
    // The field with the keyboard, else the selected one.
    const int n = m_keyboardField >= 1 ? m_keyboardField : selectedField();
    const TypedValue typed = readTyped(n, m_typed, units());
    // Typing ends either way, so a refused text is not kept for editing.
    m_typing = false;
    m_typed.clear();
    if (n < 1 || !typed.accepted()) {
        // With no field n is 0 and showRefusal hides the notice; false still stops the caller from
        // going on.
        refuse(n, typed.refusal);
        showEntryBox();
        return false;
    }
    hideRefusal();
    setFieldSliders(n, typed.sliders);
    showEntryBox();
    return true;
}

void RenalCalculator::dropTyping()
{
    m_typing = false;
    m_typed.clear();
    hideRefusal();
    showEntryBox();
}

void RenalCalculator::setFieldSliders(int n, const SliderValues &sliders)
{
    // The field is selected first, which loads its value into the sliders.
    if (selectedField() != n)
        CAClick(n);
    {
        // Both sliders are set under blockers so the model never sees half a value: going from
        // 1.99 to 2.05, setting the whole part first would briefly give 2.99.
        const QSignalBlocker whole(Entero);
        const QSignalBlocker hundredths(Decimal);
        Entero->setValue(sliders.whole);
        if (fractionSteps(n, units()) > 1)
            Decimal->setValue(sliders.hundredths);
    }
    // What the sliders give, as when they are dragged.
    EnteroChange();
}

void RenalCalculator::stepField(int n, int steps)
{
    // Steps from the value shown in the field, not from the slider positions.
    setFieldSliders(n, steppedSliders(n, slidersFor(n, E[size_t(n - 1)]->text(), units()), steps, units()));
}

void RenalCalculator::refuse(int n, TypedRefusal refusal)
{
    // Kept so that retranslate can write the reason again in the new language.
    m_refusedField = n;
    m_refusal = refusal;
    showRefusal();
}

void RenalCalculator::hideRefusal()
{
    m_refusedField = 0;
    m_refusal = TypedRefusal::None;
    AvisoEntrada->hide();
}

void RenalCalculator::showRefusal()
{
    const int n = m_refusedField;
    // A field outside 1..10 or no refusal hides the notice.
    if (n < 1 || n > 10 || m_refusal == TypedRefusal::None) {
        AvisoEntrada->hide();
        return;
    }
    const Language &language = m_host.language();
    QString reason;
    switch (m_refusal) {
    case TypedRefusal::NotANumber: reason = language.text(TextId::RenalTypedNotANumber); break;
    case TypedRefusal::WholeYearsOnly: reason = language.text(TextId::RenalTypedWholeYears); break;
    case TypedRefusal::TooManyDecimals: reason = language.text(TextId::RenalTypedTwoDecimals); break;
    case TypedRefusal::WholeNumbersOnly: reason = language.text(TextId::RenalTypedWholeNumbers); break;
    case TypedRefusal::OneDecimalAtMost: reason = language.text(TextId::RenalTypedOneDecimal); break;
    case TypedRefusal::OutOfRange:
        // The range reason names the field's maximum in the units in force.
        reason = language.text(TextId::RenalTypedOutOfRange)
                     .arg(fieldText(n, fieldMaximum(n, units()), units()), language.text(fieldUnits(n, units()).unit));
        break;
    case TypedRefusal::None: break;
    }
    AvisoEntrada->setText(reason);
    // Under the field's octagon, inside the panel; over it for the bottom row.
    const QPointF centre = MarkerPlace[n - 1] + QPointF(MarkerSize.width() / 2, MarkerSize.height() / 2);
    // Field 1: centre (208.5, 132.5) gives x 149.5 and y 164.5. Field 10: centre (208.5, 488.5)
    // gives y 520.5, and 520.5 + 30 passes 520, so it goes above at 488.5 - 32 - 30 = 426.5.
    const double x = std::clamp(centre.x() - RefusalSize.width() / 2, 2.0, 303.0 - RefusalSize.width());
    double y = centre.y() + 32;
    if (y + RefusalSize.height() > 520)
        y = centre.y() - 32 - RefusalSize.height();
    m_host.kit().place(AvisoEntrada, QRectF(QPointF(x, y), RefusalSize));
    AvisoEntrada->show();
    AvisoEntrada->raise();
}

void RenalCalculator::showEntryBox()
{
    const int n = m_keyboardField;
    // The box shows only while the field with the keyboard is also the selected one.
    if (n < 1 || n > 10 || selectedField() != n) {
        Tecleo->hide();
        return;
    }
    // Between the octagon's caption and its unit.
    const QPointF centre = FieldPlace[n - 1].center();
    // For field 1 the centre of (173, 120, 73, 30) is (209.5, 135), so the box is (179.5, 123, 60,
    // 24).
    const QSizeF size(EntryBoxWidth, n == 1 ? 24 : 21);
    m_host.kit().place(Tecleo, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
    m_host.kit().setFontSize(Tecleo, n == 1 ? 18 : 16);
    if (m_typing)
        Tecleo->showTyping(m_typed);
    else
        Tecleo->showValue(E[size_t(n - 1)]->text());
    Tecleo->show();
    Tecleo->raise();
    // The refusal notice stays above the box.
    AvisoEntrada->raise();
}
