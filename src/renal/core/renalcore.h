#pragma once

#include "renal/core/units.h"

#include <QString>

#include <array>
#include <optional>

// The renal function calculator's arithmetic: plain values in, plain values
// out. Nothing here knows about widgets or number formats, so the same
// functions serve the screens and any batch use.
namespace renal {

enum class Sex { Male, Female };

// Sex and origin factors of the MDRD and Cockcroft-Gault equations.
struct PatientFactors
{
    double sexMdrd = 1.0;  // FactorSexoMDRD
    double sexMdrd6 = 1.0; // FactorSexoMDRD6
    double sexCg = 1.0;    // FactorSexoCG
    double afroMdrd = 1.0; // FactorAfroMDRD
    double afroMdrd6 = 1.0; // FactorAfroMDRD6

    static PatientFactors forPatient(Sex sex, bool afroAmerican);
};

// Fixed unit constants.
constexpr double UnidadCreatinina = 1.0;
constexpr double UreaABUN = 0.467;
constexpr double UnidadAlbumina = 1.0;
constexpr double FactorCociente = 10.0;

// One patient, in the units of the data-entry screen.
struct RenalInput
{
    double age = 0;             // E01, years
    double weight = 0;          // E02, kg
    double height = 0;          // E03, m
    double serumCreatinine = 0; // E04, mg/dL
    double urea = 0;            // E05, mg/dL
    double cystatinC = 0;       // E06, mg/L
    double albuminuria = 0;     // E07, mg/L
    double urineCreatinine = 0; // E08, mg/dL
    double albumin = 0;         // E09, g/dL
    double calcium = 0;         // E10, mg/dL
    Sex sex = Sex::Male;
    bool afroAmerican = false;
    // The urine creatinine as typed in SI units, mmol/L (0: typed in
    // conventional units). It is the one the SI ratio is taken from while
    // urineCreatinine is still the conventional value made from it.
    double urineCreatinineSi = 0;

    // The value of field n (1..10, E01..E10); 0 outside.
    double field(int n) const;
    void setField(int n, double value);
};

// Where the screening flowchart leads the patient.
enum class FlowPath {
    None,    // no alert, or the age was refused
    Men,     // a man under 50 (TotMen)
    NoMen,   // a man of 50 or more (TotNoMen)
    Women,   // a woman of any age (TotWomen)
};

// The equation family that stages patients: CKD-EPI 2009 (with its race
// coefficient) or the race-free CKD-EPI 2021 for adults, children being staged
// with CKiD U25; or EKFC, which stages every age from 2 years on its own.
enum class AdultEquation { CkdEpi2009, CkdEpi2021, Ekfc };

// The equation whose value is the central eGFR result, stages the patient and
// decides the low-eGFR alert.
enum class StagingEquation { CkdEpi2009, CkdEpi2021, CkidU25, Ekfc };

// The baseline risks of the kidney failure risk equation: recalibrated for
// North America or for everywhere else.
enum class KfreRegion { Other, NorthAmerica };

// Every age rule compares the exact age (the window holds whole years, a batch
// row the age as given).
// Patients below this age are staged with CKiD U25 (with a CKD-EPI choice).
constexpr double AdultAge = 18;
// The CKiD U25 equations hold for ages 1 to 25, both included.
constexpr double CkidU25MinimumAge = 1;
constexpr double CkidU25MaximumAge = 25;
// KDIGO grades the GFR from 2 years on; younger children get no G category
// and no screening alert (an infant's GFR is normally low).
constexpr double GradingMinimumAge = 2;
// The EKFC equations hold from 2 years; up to and including 25 years the
// creatinine Q follows the age.
constexpr double EkfcMinimumAge = 2;
constexpr double EkfcPaediatricMaximumAge = 25;
// The screening flowchart's path for men changes at 50.
constexpr double FlowchartMenAge = 50;

// The staging equation for an age and the choice.
StagingEquation stagingEquationFor(double age, AdultEquation adult);
// "CKD-EPI 2009", "CKD-EPI 2021", "CKiD U25" or "EKFC".
QString stagingEquationName(StagingEquation equation);

// The words of the settings and the command line: "2009", "2021", "ekfc";
// "north_america", "other". No value for any other word.
std::optional<AdultEquation> adultEquationFromWord(const QString &word);
QString adultEquationWord(AdultEquation equation);
std::optional<KfreRegion> kfreRegionFromWord(const QString &word);
QString kfreRegionWord(KfreRegion region);

// Why a value is missing or a decision was not made, for the screens, the
// report and the batch to say.
enum class Gap {
    None,
    HeightNeededForCkidU25, // CKiD U25 creatinine without a height
    NotGradedUnderTwo,      // under 2 years: no G category, no screening alert
    NoStagingValue,         // the staging equation gave no value above 0
    NoRatio,                // no albumin/creatinine ratio above 0
};

// The KDIGO filtration category of an eGFR as shown with two decimals: None
// when there is no value or it is not above 0; G5 below 15 (down to any value
// above 0).
enum class GfrCategory { None, G1, G2, G3a, G3b, G4, G5 };
GfrCategory gfrCategory(std::optional<double> gfrShown);
// "G1" .. "G5"; empty for None.
QString gfrCategoryName(GfrCategory category);

// The screening check on the values the results screen shows.
struct Screening
{
    bool ageRefused = false; // age not above 0: nothing else is decided
    bool underTwo = false;   // above 0 but under 2 years: no alert is decided
    bool gfrKnown = false;   // the staging eGFR has a value, so lowGfr is decided
    bool lowGfr = false;     // eGFR below 90
    bool albuminuria = false; // ratio above 30 mg/g (3 mg/mmol in SI units)
    FlowPath path = FlowPath::None;

    bool anyAlert() const { return lowGfr || albuminuria; }
};

// The twelve results, numbered as the result fields S01..S12. A result without
// a value could not be computed (its field shows "-.--"). S08, the central
// eGFR, is the staging equation's value.
struct RenalResult
{
    std::optional<double> bmi;              // S01
    std::optional<double> cgCorrected;      // S02, (mL/min)/1.73 m2
    std::optional<double> bodySurface;      // S03, m2
    std::optional<double> mdrd4;            // S04
    std::optional<double> cockcroftGault;   // S05, mL/min
    std::optional<double> mdrd6;            // S06
    std::optional<double> mdrd4Idms;        // S07
    std::optional<double> ckdEpi;           // S08: the staging equation's eGFR
    std::optional<double> albuminCreatinine; // S09, mg/g (possibly the hand-set ratio)
    std::optional<double> ckdEpiCreatCys;   // S10
    std::optional<double> ckdEpiCys;        // S11
    std::optional<double> correctedCalcium; // S12

    // Every eGFR, whichever stages the patient. The CKiD U25 values exist
    // only for ages 1 to 25.
    std::optional<double> ckdEpi2009;
    std::optional<double> ckdEpi2021;
    std::optional<double> ckdEpi2021CreatCys;
    std::optional<double> ckidU25Creatinine;
    std::optional<double> ckidU25Cystatin;
    // EKFC from 2 years: creatinine, cystatin C and the mean of the two.
    std::optional<double> ekfcCreatinine;
    std::optional<double> ekfcCystatin;
    std::optional<double> ekfcCreatCys;
    StagingEquation stagingEquation = StagingEquation::CkdEpi2009;
    // HeightNeededForCkidU25 when CKiD U25 creatinine would apply (ages 1 to
    // 25, a creatinine above 0) but the height is not above 0.
    Gap ckidU25CreatinineGap = Gap::None;

    // CocienteAC: the ratio the slider is set from and compared with.
    double ratio = 0;
    // True when the urine inputs were both 0 and the hand-set ratio was taken.
    bool ratioFromManual = false;
    // The ratio slider's maximum after the calculation.
    double sliderMaximum = 100;

    // Stage text ("-" or "1 A1" .. "5 A3") and the screening, both decided on
    // the values as shown with two decimals.
    QString stage;
    Screening screening;
    // Why the stage is "-" (None when it is not, or the age was refused).
    Gap stageGap = Gap::None;
    // The G category of the staging eGFR as shown (None when not graded).
    GfrCategory category = GfrCategory::None;

    // Confirmation with cystatin C: the value of the staging family that uses
    // cystatin C (CKD-EPI 2009 -> CKD-EPI 2012 creatinine-cystatin C, 2021 ->
    // 2021 creatinine-cystatin C, EKFC -> EKFC creatinine-cystatin C, CKiD U25
    // -> CKiD U25 cystatin C), its G category, and whether that differs from
    // the staging one (both graded).
    std::optional<double> confirmation;
    GfrCategory confirmationCategory = GfrCategory::None;
    bool confirmationDiffers = false;

    // From 18 to 25 years (staged on an adult equation or EKFC), the CKiD U25
    // creatinine value beside the staging one, its G category, and whether
    // they differ (both graded). No value outside those ages.
    std::optional<double> ckidU25Beside;
    GfrCategory ckidU25BesideCategory = GfrCategory::None;
    bool ckidU25BesideDiffers = false;

    // Kidney failure risk (KFRE, 4 variables) in percent at 2 and 5 years, for
    // adults whose staging eGFR as shown is above 0 and under 60 and whose
    // ratio as shown is above 0; no value otherwise. kfreBelowValidatedRange:
    // the eGFR is under 10, outside the range the equation was validated in.
    std::optional<double> kfre2Years;
    std::optional<double> kfre5Years;
    bool kfreBelowValidatedRange = false;
    KfreRegion kfreRegion = KfreRegion::Other;
    // The units whose KDIGO albuminuria limits set the A category and the
    // albuminuria alert. The values above stay conventional.
    UnitSystem units = UnitSystem::Conventional;
    // In SI units, the ratio in mg/mmol taken from the values as typed (or
    // set by hand in mg/mmol): the one compared with the SI limits. None when
    // the ratio was not typed in SI; the mg/g value then stands in.
    std::optional<double> siRatio;

    // Result n (1..12) as field Sn.
    const std::optional<double> &field(int n) const;
    std::optional<double> &field(int n);
};

// The power rule of the equations: base^exponent as exp(exponent * ln(base));
// any base with exponent 0 gives 1, a zero base with a positive exponent 0.
// No value (a failure) for a zero base with a negative exponent, a negative
// base or a result that is not a finite number.
std::optional<double> power(double base, double exponent);

// The single equations; each fails on its own.
std::optional<double> mdrd4(const RenalInput &in, double factor = 186.0);
std::optional<double> mdrd6(const RenalInput &in);
std::optional<double> bodySurfaceDuBois(const RenalInput &in);
std::optional<double> bodyMassIndex(const RenalInput &in);
// Cockcroft-Gault plain and corrected to 1.73 m2 of body surface; both fail
// together when either cannot be computed.
struct CockcroftGault { std::optional<double> plain; std::optional<double> corrected; };
CockcroftGault cockcroftGault(const RenalInput &in, const std::optional<double> &bodySurface);
std::optional<double> ckdEpiCreatinineCystatin(const RenalInput &in); // 2012
std::optional<double> ckdEpiCystatin(const RenalInput &in);           // 2012
std::optional<double> albuminCreatinineRatio(const RenalInput &in);
// The ratio in mg/mmol from the values typed in SI (albuminuria in mg/L over
// urine creatinine in mmol/L), with no conversion; none when the urine
// creatinine was not typed in SI or either value is not above 0.
std::optional<double> siAlbuminCreatinineRatio(const RenalInput &in);
std::optional<double> correctedCalcium(const RenalInput &in);
// CKD-EPI 2009 creatinine equation (CALCEPI), with its race coefficient.
std::optional<double> ckdEpi2009(const RenalInput &in);
// CKD-EPI 2021, race-free: creatinine, and creatinine with cystatin C.
std::optional<double> ckdEpi2021(const RenalInput &in);
std::optional<double> ckdEpi2021CreatinineCystatin(const RenalInput &in);

// EKFC (from 2 years), in umol/L for creatinine (mg/dL x 88.4) and mg/L for
// cystatin C: eGFR = 107.3 x (S/Q)^a x 0.990^(age - 40) above 40 years,
// a = -0.322 when S/Q < 1, else -1.132.
// Creatinine Q (umol/L): above 25 years 80 for men and 62 for women; from 2 up
// to and including 25 years from the published polynomials in the age.
double ekfcCreatinineQ(double age, Sex sex);
// Cystatin C Q (mg/L): 0.83 under 50 years, 0.83 + 0.005 x (age - 50) from 50.
double ekfcCystatinQ(double age);
// No value under 2 years or when an input is 0.
std::optional<double> ekfcCreatinine(const RenalInput &in);
std::optional<double> ekfcCystatin(const RenalInput &in);
// The mean of the two; no value when either has none.
std::optional<double> ekfcCreatinineCystatin(const RenalInput &in);

// Kidney failure risk equation, 4 variables (Tangri 2011, recalibrated 2016):
// risk(t) = 1 - S0(t)^exp(-0.2201 (age/10 - 7.036) + 0.2467 (male - 0.5642)
//                        - 0.5567 (eGFR/5 - 7.222) + 0.4510 (ln ACR - 5.137)),
// ACR in mg/g; S0(2 y) 0.9832 and S0(5 y) 0.9365, or 0.9750 and 0.9240 for
// North America. In percent. No value when the ratio or the eGFR is not above 0.
struct KfreRisk
{
    double twoYears = 0;
    double fiveYears = 0;
};
std::optional<KfreRisk> kfreRisk(double age, Sex sex, double egfr, double ratio, KfreRegion region);
// KFRE applies to adults with an eGFR under 60; it was validated down to 10.
constexpr double KfreMaximumEgfr = 60;
constexpr double KfreValidatedMinimumEgfr = 10;

// CKiD U25 (ages 1 to 25): eGFR = K x height (m) / Scr and K' / Scys, with K
// and K' by sex and age. The bands: below 12, 12 up to (not including) 18,
// 18 and over (creatinine, and cystatin C for girls); below 15, 15 up to 18,
// 18 and over (cystatin C for boys). Both band formulas meet at 12 and 15.
double ckidU25CreatinineK(double age, Sex sex);
double ckidU25CystatinK(double age, Sex sex);
// No value outside ages 1 to 25 or when an input is 0.
std::optional<double> ckidU25Creatinine(const RenalInput &in);
std::optional<double> ckidU25Cystatin(const RenalInput &in);

// The choices a calculation is made with.
struct CalculationChoices
{
    AdultEquation adult = AdultEquation::CkdEpi2009;
    KfreRegion kfreRegion = KfreRegion::Other;
    // The units whose albuminuria limits stage the patient.
    UnitSystem units = UnitSystem::Conventional;
};

// The whole calculation (NUCLEOCALCULO): the results, the ratio, the stage,
// the screening, the cystatin C confirmation and the kidney failure risk.
// manualRatio is the ratio last set by hand with the slider (CocienteManual);
// it is taken when both urine inputs are exactly 0. adult chooses the
// equation family that stages the patient. The age is taken as given.
RenalResult calculate(const RenalInput &in, double manualRatio = 0.0,
                      AdultEquation adult = AdultEquation::CkdEpi2009);
RenalResult calculate(const RenalInput &in, double manualRatio, const CalculationChoices &choices);

// The creatinine-cystatin C and cystatin C eGFRs shown beside the staging one
// (S10 and S11), of the family chosen for adults: CKD-EPI 2012 with 2009,
// CKD-EPI 2021 creatinine-cystatin C and CKD-EPI 2012 cystatin C with 2021
// (2021 has no cystatin C equation of its own), EKFC with EKFC. The names
// carry the year so no reader mixes the families.
struct CystatinFamily
{
    std::optional<double> creatinineCystatin;
    QString creatinineCystatinEquation; // "CKD-EPI 2012", "CKD-EPI 2021", "EKFC"
    std::optional<double> cystatin;
    QString cystatinEquation;           // "CKD-EPI 2012", "EKFC"
};
CystatinFamily cystatinFamily(const RenalResult &result, AdultEquation adult);

// Decides again what follows from the central eGFR and the ratio as shown,
// with the age and sex of in: the stage, the screening, the confirmation, the
// CKiD U25 comparison and the kidney failure risk. calculate() ends with it;
// a ratio set by hand after the calculation is staged with it.
void restage(RenalResult &result, const RenalInput &in);

// The albumin/creatinine ratio of a result in a system's unit (mg/g or
// mg/mmol), and its KDIGO category by that system's limits: in SI, the ratio
// as typed when there is one (siRatio), else the mg/g value converted.
double ratioInUnits(const RenalResult &result, UnitSystem units);
AlbuminuriaCategory albuminuriaCategoryIn(const RenalResult &result, UnitSystem units);

// The inputs as the data-entry fields hold them: the age as a whole number,
// every other value with two decimals.
RenalInput roundedAsShown(const RenalInput &in);

} // namespace renal
