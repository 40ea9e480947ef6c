#pragma once

#include "app/core/texts.h"

#include <QString>

#include <optional>

// The units the calculator's values are entered and shown in: conventional
// (mg/dL, g/dL, mg/g) or SI (umol/L, mmol/L, g/L, mg/mmol). The calculation
// always works on conventional values, unrounded; this module converts at the
// edges and holds, in one table, how each field is written in each system.
namespace renal {

enum class UnitSystem { Conventional, Si };

// The words of the settings and the command line: "conventional", "si". No
// value for any other word.
std::optional<UnitSystem> unitSystemFromWord(const QString &word);
QString unitSystemWord(UnitSystem units);

// How data-entry field n (1..10, E01..E10) is written in a system.
struct FieldUnits
{
    int number;        // 1..10
    double multiplier; // shown = conventional x multiplier / divisor
    double divisor;
    int decimals;      // 0 (whole), 1 or 2
    int wholeMaximum;  // the largest whole part the field takes
    TextId unit;       // on the screens
    TextId helpUnit;   // in the batch help
};

// Field n in a system; field 1 for anything out of range.
const FieldUnits &fieldUnits(int n, UnitSystem units);

// A conventional value of field n in a system, unrounded, and back.
double toUnits(int n, double conventional, UnitSystem units);
double toConventional(int n, double shown, UnitSystem units);

// The largest value field n takes in a system: its whole maximum with every
// decimal at 9 ("20.99", "83.9"); the whole maximum for a whole field.
double unitsMaximum(int n, UnitSystem units);

// A value rounded to field n's decimals in a system, as the field shows it.
double shownInUnits(int n, double value, UnitSystem units);

// The albumin/creatinine ratio: mg/g in conventional units, mg/mmol in SI
// (mg/g / 8.84).
constexpr double RatioMgGPerMgMmol = 8.84;
double ratioToUnits(double mgPerG, UnitSystem units);
double ratioToConventional(double ratio, UnitSystem units);
TextId ratioUnit(UnitSystem units);

// Corrected calcium: mg/dL, or mmol/L (/ 4.008) in SI.
double calciumToUnits(double mgPerDl, UnitSystem units);
TextId calciumUnit(UnitSystem units);

// The KDIGO albuminuria category of a ratio (in mg/g) by each system's own
// rounded limits. Conventional: the ratio as shown with two decimals, in whole
// mg/g: A1 up to 29, A2 30 to 299, A3 from 300. SI: the unrounded ratio in
// mg/mmol: A1 below 3, A2 from 3 up to and including 30, A3 above 30. None
// when the ratio (as compared) is not above 0.
enum class AlbuminuriaCategory { None, A1, A2, A3 };
AlbuminuriaCategory albuminuriaCategory(double mgPerG, UnitSystem units);
// "A1", "A2", "A3"; empty for None.
QString albuminuriaCategoryName(AlbuminuriaCategory category);

// The screening's albuminuria alert: above 30 mg/g (as shown), or above
// 3 mg/mmol in SI (unrounded).
bool albuminuriaAlert(double mgPerG, UnitSystem units);

// The SI category and alert of a ratio already in mg/mmol: the value typed,
// or computed from values typed in SI, compared with the SI limits as they
// are written (3 and 30 mg/mmol) with no conversion to mg/g and back. Only
// the noise of the division (below 1e-9) is taken off.
AlbuminuriaCategory siAlbuminuriaCategory(double mgPerMmol);
bool siAlbuminuriaAlert(double mgPerMmol);

} // namespace renal
