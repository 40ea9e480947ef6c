/*
 * Grades a patient for the KDIGO chronic kidney disease map. An eGFR becomes a G category by its
 * whole part, and a G and an A category make a stage text such as "3a A2". The 18-cell table ties
 * each stage text to a marker, two layout values and a fill colour; the marker in turn gives a map
 * colour and a risk level. Screening decides the alerts and the flowchart path from age, eGFR and
 * albuminuria. The unit-aware screens reuse the plain one through screenWith and only replace its
 * albuminuria decision.
 */
#include "renal/core/staging.h"

#include "app/core/texts.h"

#include <algorithm>
#include <cmath>

namespace renal {

namespace {

constexpr quint32 Chartreuse = 0xFF7FFF00;
constexpr quint32 Gold = 0xFFFFD700;
constexpr quint32 Orange = 0xFFFFA500;
constexpr quint32 Crimson = 0xFFDC143C;
constexpr quint32 Red = 0xFFFF0000;

// Cells run row by row, G1 to G5, with the A1, A2 and A3 columns in order, so marker = 3 × row +
// column + 1. The third value depends only on the A column and the fourth only on the G row.
const KdigoCell Cells[18] = {
    {"1 A1", 1, 103, 75, Chartreuse},  {"1 A2", 2, 156, 75, Gold},     {"1 A3", 3, 210, 75, Orange},
    {"2 A1", 4, 103, 101, Chartreuse}, {"2 A2", 5, 156, 101, Gold},    {"2 A3", 6, 210, 101, Orange},
    {"3a A1", 7, 103, 128, Gold},      {"3a A2", 8, 156, 128, Orange}, {"3a A3", 9, 210, 128, Crimson},
    {"3b A1", 10, 103, 153, Orange},   {"3b A2", 11, 156, 153, Crimson}, {"3b A3", 12, 210, 153, Red},
    {"4 A1", 13, 103, 180, Crimson},   {"4 A2", 14, 156, 180, Red},    {"4 A3", 15, 210, 180, Red},
    {"5 A1", 16, 103, 205, Red},       {"5 A2", 17, 156, 205, Red},    {"5 A3", 18, 210, 205, Red},
};

} // namespace

GfrCategory gfrCategory(std::optional<double> gfrShown)
{
    // A missing eGFR, NaN, infinity, zero or a negative value gets no category; the negated
    // comparison also catches NaN.
    if (!gfrShown || !std::isfinite(*gfrShown) || !(*gfrShown > 0))
        return GfrCategory::None;
    // Compared in whole numbers, as the stage always was: 89.99 is G2.
    const double g = std::trunc(*gfrShown);
    if (g >= 90)
        return GfrCategory::G1;
    if (g >= 60)
        return GfrCategory::G2;
    if (g >= 45)
        return GfrCategory::G3a;
    if (g >= 30)
        return GfrCategory::G3b;
    if (g >= 15)
        return GfrCategory::G4;
    return GfrCategory::G5; // down to any value above 0
}

QString gfrCategoryName(GfrCategory category)
{
    switch (category) {
    case GfrCategory::None: break;
    case GfrCategory::G1: return QStringLiteral("G1");
    case GfrCategory::G2: return QStringLiteral("G2");
    case GfrCategory::G3a: return QStringLiteral("G3a");
    case GfrCategory::G3b: return QStringLiteral("G3b");
    case GfrCategory::G4: return QStringLiteral("G4");
    case GfrCategory::G5: return QStringLiteral("G5");
    }
    return {};
}

QString stageFor(double gfrShown, double ratioShown)
{
    // A non-finite ratio counts as 0, which gives the "-" stage.
    const double r = std::isfinite(ratioShown) ? ratioShown : 0.0;
    const GfrCategory category = gfrCategory(gfrShown);
    if (r <= 0 || category == GfrCategory::None)
        return QStringLiteral("-");
    // The whole part decides the A category: 29.9 is A1, 30 is A2, and 299.5 is still A2.
    const double whole = std::trunc(r);

    QString albuminuria;
    if (whole <= 29)
        albuminuria = QStringLiteral(" A1");
    else if (whole <= 299)
        albuminuria = QStringLiteral(" A2");
    else
        albuminuria = QStringLiteral(" A3");
    // mid(1) drops the "G": "G3a" and " A2" give "3a A2", the form the cell table matches.
    return gfrCategoryName(category).mid(1) + albuminuria;
}

namespace {

QString stageText(double gfrShown, AlbuminuriaCategory albuminuria)
{
    const GfrCategory category = gfrCategory(gfrShown);
    // Either category missing gives "-", the same as the plain stageFor.
    if (albuminuria == AlbuminuriaCategory::None || category == GfrCategory::None)
        return QStringLiteral("-");
    return gfrCategoryName(category).mid(1) + QLatin1Char(' ') + albuminuriaCategoryName(albuminuria);
}

// The screening with the albuminuria alert decided by the caller.
Screening screenWith(double age, std::optional<double> gfrShown, bool albuminuria, Sex sex)
{
    // The base screen runs with ratio 0, so only the age and eGFR checks are applied. A refused or
    // under-two result comes back unchanged.
    Screening result = screen(age, gfrShown, 0.0, sex);
    if (result.ageRefused || result.underTwo)
        return result;
    result.albuminuria = albuminuria;
    // The path is recomputed because the albuminuria alert set here may be the only alert.
    if (result.anyAlert()) {
        if (sex == Sex::Male)
            result.path = age < FlowchartMenAge ? FlowPath::Men : FlowPath::NoMen;
        else
            result.path = FlowPath::Women;
    }
    return result;
}

} // namespace

QString stageFor(double gfrShown, double ratio, UnitSystem units)
{
    return stageText(gfrShown, albuminuriaCategory(ratio, units));
}

QString stageForSi(double gfrShown, double mgPerMmol)
{
    return stageText(gfrShown, siAlbuminuriaCategory(mgPerMmol));
}

const KdigoCell *kdigoCells()
{
    return Cells;
}

KdigoMapColour kdigoMapColour(int marker)
{
    // The markers' colour classes name the map's colours.
    switch (Cells[marker - 1].fill) {
    // Maps the table's fill to the map's display colour and colour name. The flag is true only for
    // the crimson and red cells, the last two cases.
    case Chartreuse: return {0xFF3DAA4A, TextId::ColourGreen, false};
    case Gold: return {0xFFF7D731, TextId::ColourYellow, false};
    case Orange: return {0xFFF39A1E, TextId::ColourOrange, false};
    case Crimson: return {0xFFD9262E, TextId::ColourRed, true};
    default: return {0xFF8E1119, TextId::ColourDarkRed, true};
    }
}

// Returns 0 for any text not in the table, such as "-".
int kdigoMarkerFor(const QString &stage)
{
    for (const KdigoCell &cell : Cells) {
        if (stage == QLatin1String(cell.stage))
            return cell.marker;
    }
    return 0;
}

KdigoRisk kdigoRiskFor(const QString &stage)
{
    const int marker = kdigoMarkerFor(stage);
    if (marker == 0)
        return KdigoRisk::None;
    // Rows G1, G2, G3a, G3b, G4, G5 start one step further each from G2 on;
    // a column of albuminuria adds a step; the steps end at very high.
    static const int RowStart[6] = {0, 0, 1, 2, 3, 3};
    // Example: "3b A2" is marker 11, so row 3 and column 1. RowStart[3] is 2, the step is 3, and
    // the risk is VeryHigh. "2 A1" is marker 4: row 1, column 0, step 0, Low.
    const int row = (marker - 1) / 3;
    const int column = (marker - 1) % 3;
    // The cap keeps later cells at very high: G4 A3 adds to 3 + 2 = 5 and is capped to 3.
    const int step = std::min(RowStart[row] + column, 3);
    static const KdigoRisk Steps[4] = {KdigoRisk::Low, KdigoRisk::ModeratelyIncreased, KdigoRisk::High,
                                       KdigoRisk::VeryHigh};
    return Steps[step];
}

double ratioSliderMaximum(double ratio, ScaleRule rule)
{
    // Slider scale: a ratio up to 99 gives 100, up to 999 gives 1000, up to 4999 gives 5000. Above
    // that, the Hand rule always gives 10000; otherwise it is 10000 up to 9999, and from 10000 on
    // the ratio itself, so 12000 gives 12000.
    if (ratio <= 99)
        return 100;
    if (ratio <= 999)
        return 1000;
    if (ratio <= 4999)
        return 5000;
    if (rule == ScaleRule::Hand || ratio <= 9999)
        return 10000;
    return ratio;
}

Screening screen(double age, std::optional<double> gfrShown, double ratio, Sex sex, UnitSystem units)
{
    // A non-finite ratio counts as 0, which gives no albuminuria alert.
    const double r = std::isfinite(ratio) ? ratio : 0.0;
    return screenWith(age, gfrShown, albuminuriaAlert(r, units), sex);
}

Screening screenSi(double age, std::optional<double> gfrShown, double mgPerMmol, Sex sex)
{
    return screenWith(age, gfrShown, siAlbuminuriaAlert(mgPerMmol), sex);
}

Screening screen(double age, std::optional<double> gfrShown, double ratioShown, Sex sex)
{
    Screening result;
    const double a = std::isfinite(age) ? age : 0.0;
    const double r = std::isfinite(ratioShown) ? ratioShown : 0.0;
    // A non-finite or non-positive age refuses the screening with no other flag set.
    if (a <= 0) {
        result.ageRefused = true;
        return result;
    }
    // Below the grading age only underTwo is set; no alert and no path.
    if (a < GradingMinimumAge) {
        result.underTwo = true;
        return result;
    }
    result.gfrKnown = gfrShown && std::isfinite(*gfrShown);
    // Compared unrounded, unlike the G category: 89.99 is a low eGFR. An unknown eGFR never raises
    // this alert.
    result.lowGfr = result.gfrKnown && *gfrShown < 90;
    // Strictly above 30 on the ratio as shown, so exactly 30 gives no alert.
    result.albuminuria = r > 30;
    if (result.anyAlert()) {
        if (sex == Sex::Male)
            result.path = a < FlowchartMenAge ? FlowPath::Men : FlowPath::NoMen;
        else
            result.path = FlowPath::Women;
    }
    return result;
}

} // namespace renal
