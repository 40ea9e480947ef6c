#pragma once

#include "renal/core/renalcore.h"

#include <QString>
#include <QtGlobal>

#include <optional>

enum class TextId : int;

namespace renal {

// CKD stage in KDIGO 2012 notation (ESTADIAR) from the eGFR and the
// albumin/creatinine ratio as shown: "-" when either is not above 0, else the
// filtration category without its G, a blank and the albuminuria category,
// e.g. "3a A2". Both values are truncated to whole numbers before they are
// compared with the category limits, so an eGFR above 0 and below 1 is G5.
// It does not know the age: restage() leaves children under 2 unstaged.
QString stageFor(double gfrShown, double ratioShown);
// The same with a system's own albuminuria limits (albuminuriaCategory()) on
// the ratio in mg/g: conventional as above, SI on the unrounded ratio.
QString stageFor(double gfrShown, double ratio, UnitSystem units);
// The same on a ratio in mg/mmol as typed (siAlbuminuriaCategory()).
QString stageForSi(double gfrShown, double mgPerMmol);

// One cell of the KDIGO map.
struct KdigoCell
{
    const char *stage; // "1 A1" .. "5 A3"
    int marker;        // 1..18: GS01..GS18
    int x;             // marker place inside the map panel, in panel units
    int y;
    quint32 fill;      // ARGB of the risk colour
};

// The eighteen cells, marker order.
const KdigoCell *kdigoCells(); // 18 entries
// A cell as the map draws it: its colour (ARGB), the colour's name, and
// whether words on it are written in white.
struct KdigoMapColour
{
    quint32 fill;
    TextId name;
    bool lightText;
};
KdigoMapColour kdigoMapColour(int marker); // marker 1..18
// The marker number (1..18) for a stage text; 0 when the text names no cell.
int kdigoMarkerFor(const QString &stage);

// The prognosis of a CKD stage on the KDIGO 2012 heat map: G1 and G2 are low,
// moderately increased and high risk with A1, A2 and A3; G3a one step higher,
// G3b two (very high from A2), G4 and G5 very high with any albuminuria. None
// for a text that names no cell ("-", "0").
enum class KdigoRisk { None, Low, ModeratelyIncreased, High, VeryHigh };
KdigoRisk kdigoRiskFor(const QString &stage);

// Maximum of the ratio slider for a ratio v. The calculation may raise it to
// the ratio itself above 9999; a hand change never goes beyond 10000.
enum class ScaleRule { Calculation, Hand };
double ratioSliderMaximum(double ratio, ScaleRule rule);

// The screening check (ProgPoli) on the exact age and the values as shown.
// An eGFR without a value (its field shows "-.--") raises no low-eGFR alert
// and leaves it undecided (gfrKnown false). Under 2 years no alert is decided.
Screening screen(double age, std::optional<double> gfrShown, double ratioShown, Sex sex);
// The same with a system's own albuminuria alert (albuminuriaAlert()) on the
// ratio in mg/g.
Screening screen(double age, std::optional<double> gfrShown, double ratio, Sex sex, UnitSystem units);
// The same on a ratio in mg/mmol as typed (siAlbuminuriaAlert()).
Screening screenSi(double age, std::optional<double> gfrShown, double mgPerMmol, Sex sex);

} // namespace renal
