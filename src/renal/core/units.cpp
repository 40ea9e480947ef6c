/*
 * Converts the calculator's conventional values to and from SI and classifies the
 * albumin/creatinine ratio, with no state beyond two constant tables. Each field number picks a
 * row from one of two ten-row tables: toUnits() multiplies by the row's multiplier and divides by
 * its divisor, toConventional() undoes that, and unitsMaximum() and shownInUnits() read the row's
 * decimals and whole maximum. The ratio and corrected calcium are converted outside the tables.
 * The albuminuria category and alert compare a conventional ratio with whole mg/g limits, and an
 * SI ratio with 3 and 30 mg/mmol.
 */
#include "renal/core/units.h"

#include "renal/core/renalformat.h"

#include <cmath>

namespace renal {

namespace {

// One row per field: conventional, then SI. The SI maxima cover the
// conventional ones: 1,800 umol/L is 20.36 mg/dL, 83.9 mmol/L of urea is
// 503.9 mg/dL, 44.99 mmol/L of urine creatinine 508.9 mg/dL, 109.99 g/L of
// albumin 11.0 g/dL, 12.99 mmol/L of calcium 52.1 mg/dL.
const FieldUnits Conventional[10] = {
    {1, 1, 1, 0, 120, TextId::UnitYears, TextId::HelpUnitYears},
    {2, 1, 1, 2, 200, TextId::UnitKg, TextId::HelpUnitKg},
    {3, 1, 1, 2, 3, TextId::UnitMetres, TextId::HelpUnitM},
    {4, 1, 1, 2, 20, TextId::UnitMgDl, TextId::HelpUnitSerumMgDl},
    {5, 1, 1, 2, 500, TextId::UnitMgDl, TextId::HelpUnitMgDl},
    {6, 1, 1, 2, 10, TextId::UnitMgL, TextId::HelpUnitSerumMgL},
    {7, 1, 1, 2, 1000, TextId::UnitMgL, TextId::HelpUnitAlbuminuria},
    {8, 1, 1, 2, 500, TextId::UnitMgDl, TextId::HelpUnitUrineMgDl},
    {9, 1, 1, 2, 10, TextId::UnitGDl, TextId::HelpUnitSerumGDl},
    {10, 1, 1, 2, 50, TextId::UnitMgDl, TextId::HelpUnitMgDl},
};
// In SI, creatinine (field 4) shows 1.00 mg/dL as 1.00 × 88.4 / 1 = 88.4, rounded to 88 umol/L by
// its 0 decimals; field 9 multiplies by 10, so 4.00 g/dL shows as 40.00 g/L.
const FieldUnits Si[10] = {
    {1, 1, 1, 0, 120, TextId::UnitYears, TextId::HelpUnitYears},
    {2, 1, 1, 2, 200, TextId::UnitKg, TextId::HelpUnitKg},
    {3, 1, 1, 2, 3, TextId::UnitMetres, TextId::HelpUnitM},
    {4, 88.4, 1, 0, 1800, TextId::UnitUmolL, TextId::HelpUnitSerumUmolL},
    {5, 1, 6.006, 1, 83, TextId::UnitMmolL, TextId::HelpUnitMmolL},
    {6, 1, 1, 2, 10, TextId::UnitMgL, TextId::HelpUnitSerumMgL},
    {7, 1, 1, 2, 1000, TextId::UnitMgL, TextId::HelpUnitAlbuminuria},
    {8, 1, 11.312, 2, 44, TextId::UnitMmolL, TextId::HelpUnitUrineMmolL},
    {9, 10, 1, 2, 109, TextId::UnitGL, TextId::HelpUnitSerumGL},
    {10, 1, 4.008, 2, 12, TextId::UnitMmolL, TextId::HelpUnitMmolL},
};

// Same factor as the SI divisor of field 10, so calciumToUnits() and toUnits(10, ...) give the
// same value.
constexpr double CalciumMgDlPerMmolL = 4.008;

} // namespace

std::optional<UnitSystem> unitSystemFromWord(const QString &word)
{
    // The comparison is case-sensitive, so "SI" or "Conventional" gets no value.
    if (word == QLatin1String("conventional"))
        return UnitSystem::Conventional;
    if (word == QLatin1String("si"))
        return UnitSystem::Si;
    return std::nullopt;
}

QString unitSystemWord(UnitSystem units)
{
    // Any system other than Si is written "conventional".
    return units == UnitSystem::Si ? QStringLiteral("si") : QStringLiteral("conventional");
}

const FieldUnits &fieldUnits(int n, UnitSystem units)
{
    const FieldUnits *table = units == UnitSystem::Si ? Si : Conventional;
    // An out-of-range number falls back to field 1's row of the same system, not the conventional
    // table.
    if (n < 1 || n > 10)
        return table[0];
    return table[n - 1];
}

double toUnits(int n, double conventional, UnitSystem units)
{
    const FieldUnits &f = fieldUnits(n, units);
    // Rows whose factors are both 1, such as age, weight or height, return the value unchanged.
    if (f.multiplier == 1 && f.divisor == 1)
        return conventional;
    return conventional * f.multiplier / f.divisor;
}

double toConventional(int n, double shown, UnitSystem units)
{
    const FieldUnits &f = fieldUnits(n, units);
    if (f.multiplier == 1 && f.divisor == 1)
        return shown;
    // Inverse of toUnits(): 10 mmol/L of urea (field 5, divisor 6.006) gives 10 × 6.006 / 1 =
    // 60.06 mg/dL.
    return shown * f.divisor / f.multiplier;
}

double unitsMaximum(int n, UnitSystem units)
{
    const FieldUnits &f = fieldUnits(n, units);
    // Creatinine in SI, 0 decimals: scale 1 gives 1800 + 0 = 1800; urea, 1 decimal: 83 + 9/10 =
    // 83.9; conventional creatinine: 20 + 99/100 = 20.99.
    const double scale = std::pow(10.0, f.decimals);
    return f.wholeMaximum + (scale - 1) / scale;
}

double shownInUnits(int n, double value, UnitSystem units)
{
    // Any decimals value other than 0 or 1 is rounded to two decimals.
    switch (fieldUnits(n, units).decimals) {
    case 0: return shownWhole(value);
    case 1: return shownOneDecimal(value);
    default: return shownTwoDecimals(value);
    }
}

double ratioToUnits(double mgPerG, UnitSystem units)
{
    return units == UnitSystem::Si ? mgPerG / RatioMgGPerMgMmol : mgPerG;
}

double ratioToConventional(double ratio, UnitSystem units)
{
    return units == UnitSystem::Si ? ratio * RatioMgGPerMgMmol : ratio;
}

TextId ratioUnit(UnitSystem units)
{
    return units == UnitSystem::Si ? TextId::UnitMgMmol : TextId::UnitMgG;
}

double calciumToUnits(double mgPerDl, UnitSystem units)
{
    return units == UnitSystem::Si ? mgPerDl / CalciumMgDlPerMmolL : mgPerDl;
}

TextId calciumUnit(UnitSystem units)
{
    return units == UnitSystem::Si ? TextId::UnitMmolL : TextId::UnitMgDl;
}

namespace {

// A ratio in mg/mmol without the noise of its division (a ratio set by hand
// as 3.00 mg/mmol is held as 26.52 mg/g).
double withoutNoise(double mgPerMmol)
{
    // Rounds to nine decimal places, so a quotient a few ulps off 3 or 30 compares as the limit
    // itself.
    return std::round(mgPerMmol * 1e9) / 1e9;
}

} // namespace

AlbuminuriaCategory albuminuriaCategory(double mgPerG, UnitSystem units)
{
    if (!std::isfinite(mgPerG))
        return AlbuminuriaCategory::None;
    // SI ratios go to the mg/mmol limits, so the conventional rounding below never applies to
    // them.
    if (units == UnitSystem::Si)
        return siAlbuminuriaCategory(mgPerG / RatioMgGPerMgMmol);
    const double shown = shownTwoDecimals(mgPerG);
    if (!(shown > 0))
        return AlbuminuriaCategory::None;
    // Compares the shown value's whole part: 29.99 truncates to 29 (A1), 29.996 shows as 30.00
    // (A2), and 299.99 stays A2.
    const double whole = std::trunc(shown);
    if (whole <= 29)
        return AlbuminuriaCategory::A1;
    return whole <= 299 ? AlbuminuriaCategory::A2 : AlbuminuriaCategory::A3;
}

QString albuminuriaCategoryName(AlbuminuriaCategory category)
{
    switch (category) {
    // None returns the empty QString after the switch.
    case AlbuminuriaCategory::None: break;
    case AlbuminuriaCategory::A1: return QStringLiteral("A1");
    case AlbuminuriaCategory::A2: return QStringLiteral("A2");
    case AlbuminuriaCategory::A3: return QStringLiteral("A3");
    }
    return {};
}

bool albuminuriaAlert(double mgPerG, UnitSystem units)
{
    if (!std::isfinite(mgPerG))
        return false;
    if (units == UnitSystem::Si)
        return siAlbuminuriaAlert(mgPerG / RatioMgGPerMgMmol);
    // Strictly above 30 as shown: 30.00 raises no alert, 30.01 does.
    return shownTwoDecimals(mgPerG) > 30;
}

AlbuminuriaCategory siAlbuminuriaCategory(double mgPerMmol)
{
    if (!std::isfinite(mgPerMmol))
        return AlbuminuriaCategory::None;
    const double r = withoutNoise(mgPerMmol);
    // Zero, negatives and NaN fail this test and give None.
    if (!(r > 0))
        return AlbuminuriaCategory::None;
    if (r < 3)
        return AlbuminuriaCategory::A1;
    // Both limits are A2: 3.00 and 30.00 mg/mmol are A2, 30.01 is A3.
    return r <= 30 ? AlbuminuriaCategory::A2 : AlbuminuriaCategory::A3;
}

bool siAlbuminuriaAlert(double mgPerMmol)
{
    return std::isfinite(mgPerMmol) && withoutNoise(mgPerMmol) > 3;
}

} // namespace renal
