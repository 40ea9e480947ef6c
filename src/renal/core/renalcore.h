#pragma once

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

// The equation that stages an adult: CKD-EPI 2009 (with its race
// coefficient) or the race-free CKD-EPI 2021. Children are always staged with
// CKiD U25.
enum class AdultEquation { CkdEpi2009, CkdEpi2021 };

// The equation whose value is the central eGFR result, stages the patient and
// decides the low-eGFR alert.
enum class StagingEquation { CkdEpi2009, CkdEpi2021, CkidU25 };

// Patients below this age (in whole years) are staged with CKiD U25.
constexpr double AdultAge = 18;
// The CKiD U25 equations hold for ages 1 to 25.
constexpr double CkidU25MinimumAge = 1;
constexpr double CkidU25MaximumAge = 25;

// The staging equation for an age (as shown, whole years) and the adult choice.
StagingEquation stagingEquationFor(double age, AdultEquation adult);
// "CKD-EPI 2009", "CKD-EPI 2021" or "CKiD U25".
QString stagingEquationName(StagingEquation equation);

// The screening check on the values the results screen shows.
struct Screening
{
    bool ageRefused = false; // age not above 0: nothing else is decided
    bool lowGfr = false;     // eGFR below 90
    bool albuminuria = false; // ratio above 30 mg/g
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
    StagingEquation stagingEquation = StagingEquation::CkdEpi2009;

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
std::optional<double> correctedCalcium(const RenalInput &in);
// CKD-EPI 2009 creatinine equation (CALCEPI), with its race coefficient.
std::optional<double> ckdEpi2009(const RenalInput &in);
// CKD-EPI 2021, race-free: creatinine, and creatinine with cystatin C.
std::optional<double> ckdEpi2021(const RenalInput &in);
std::optional<double> ckdEpi2021CreatinineCystatin(const RenalInput &in);

// CKiD U25 (ages 1 to 25): eGFR = K x height (m) / Scr and K' / Scys, with K
// and K' by sex and age. The bands: below 12, 12 up to (not including) 18,
// 18 and over (creatinine, and cystatin C for girls); below 15, 15 up to 18,
// 18 and over (cystatin C for boys). Both band formulas meet at 12 and 15.
double ckidU25CreatinineK(double age, Sex sex);
double ckidU25CystatinK(double age, Sex sex);
// No value outside ages 1 to 25 or when an input is 0.
std::optional<double> ckidU25Creatinine(const RenalInput &in);
std::optional<double> ckidU25Cystatin(const RenalInput &in);

// The whole calculation (NUCLEOCALCULO): the twelve results, the ratio, the
// stage and the screening. manualRatio is the ratio last set by hand with the
// slider (CocienteManual); it is taken when both urine inputs are exactly 0.
// adult chooses the equation that stages a patient of 18 or more.
RenalResult calculate(const RenalInput &in, double manualRatio = 0.0,
                      AdultEquation adult = AdultEquation::CkdEpi2009);

// Decides the stage and the screening of a result again: from its central
// eGFR and its ratio as shown, with the age and sex of in. calculate() ends
// with it; a ratio set by hand after the calculation is staged with it.
void restage(RenalResult &result, const RenalInput &in);

// The inputs as the data-entry fields hold them: the age as a whole number,
// every other value with two decimals.
RenalInput roundedAsShown(const RenalInput &in);

} // namespace renal
