/*
 * Computes the renal estimates from one RenalInput: MDRD, CKD-EPI, CKiD U25 and EKFC eGFRs,
 * Cockcroft-Gault clearance, body surface, BMI, albumin-creatinine ratios, corrected calcium and
 * the KFRE risk. Each equation runs its arithmetic through a Guard, so a division by zero, an
 * invalid power or a non-finite step yields no value rather than a number. calculate fills the
 * RenalResult and picks the staging eGFR from the age and the chosen adult equation. It lets a
 * hand-set ratio stand in when both urine values are zero, then calls restage. restage derives
 * stage, screening, confirmation, side values and KFRE from the values rounded as shown.
 */
#include "renal/core/renalcore.h"

#include "renal/core/renalformat.h"
#include "renal/core/staging.h"

#include <algorithm>
#include <cmath>

namespace renal {

namespace {

// Collects the failures of one equation: a division by zero, a zero base with
// a negative exponent, or any step that is not a finite number.
class Guard
{
public:
    // A failure is remembered, not thrown: the step returns 0 so the rest of the expression can
    // still be evaluated, and the flag makes result() give no value.
    double pow(double base, double exponent)
    {
        const std::optional<double> value = power(base, exponent);
        if (!value) {
            m_failed = true;
            return 0.0;
        }
        return *value;
    }

    double div(double numerator, double denominator)
    {
        // Non-finite operands count as failures too, so a NaN or infinite input never divides
        // through to a usable-looking value.
        if (denominator == 0.0 || !std::isfinite(numerator) || !std::isfinite(denominator)) {
            m_failed = true;
            return 0.0;
        }
        return numerator / denominator;
    }

    std::optional<double> result(double value) const
    {
        // The final value is checked as well, catching overflow in the plain multiplications that
        // bypass pow and div.
        if (m_failed || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

private:
    bool m_failed = false;
};

// The CKD-EPI equations of one family differ only in their constants:
//   eGFR = constant * min(Scr/kappa, 1)^alpha * max(Scr/kappa, 1)^creatinineHigh
//          [* min(Scys/0.8, 1)^cystatinLow * max(Scys/0.8, 1)^cystatinHigh]
//          * ageBase^age [* femaleFactor if female] [* afroFactor if Afro-American]
// A factor an equation does not have is 1, which leaves the product unchanged.
struct CkdEpiCoefficients
{
    const char *source;
    double constant;
    double kappaFemale, kappaMale;
    double alphaFemale, alphaMale;
    // Exponent applied to Scr/kappa above 1; below 1 the sex's alpha applies instead.
    double creatinineHigh;
    double cystatinLow, cystatinHigh; // creatinine-cystatin C equations only
    // Raised to the age in years, giving the ageBase^age term.
    double ageBase;
    double femaleFactor;
    double afroFactor;
};

// Positional values follow the field order: source, constant, kappa female and male, alpha female
// and male, creatinineHigh, cystatin low and high, ageBase, female and Afro factors. The
// creatinine-only entries set the cystatin exponents to 0.
constexpr CkdEpiCoefficients CkdEpiCreatinine2009{
    "Levey AS et al. A new equation to estimate glomerular filtration rate. Ann Intern Med 2009;150:604-612",
    141.0, 0.7, 0.9, -0.329, -0.411, -1.209, 0.0, 0.0, 0.993, 1.018, 1.159};
constexpr CkdEpiCoefficients CkdEpiCreatinine2021{
    "Inker LA et al. New creatinine- and cystatin C-based equations to estimate GFR without race. "
    "N Engl J Med 2021;385:1737-1749 (creatinine)",
    142.0, 0.7, 0.9, -0.241, -0.302, -1.200, 0.0, 0.0, 0.9938, 1.012, 1.0};
constexpr CkdEpiCoefficients CkdEpiCreatinineCystatin2012{
    "Inker LA et al. Estimating glomerular filtration rate from serum creatinine and cystatin C. "
    "N Engl J Med 2012;367:20-29 (creatinine-cystatin C)",
    135.0, 0.7, 0.9, -0.248, -0.207, -0.601, -0.375, -0.711, 0.995, 0.969, 1.08};
constexpr CkdEpiCoefficients CkdEpiCreatinineCystatin2021{
    "Inker LA et al. N Engl J Med 2021;385:1737-1749 (creatinine-cystatin C)",
    135.0, 0.7, 0.9, -0.219, -0.144, -0.544, -0.323, -0.778, 0.9961, 0.963, 1.0};

// Applies the female factor and then the Afro-American factor; a male patient who is not
// Afro-American passes through unchanged.
double sexAndOrigin(double value, const RenalInput &in, const CkdEpiCoefficients &c)
{
    const bool female = in.sex == Sex::Female;
    value *= female ? c.femaleFactor : 1.0;
    return value * (in.afroAmerican ? c.afroFactor : 1.0);
}

std::optional<double> ckdEpiCreatinineFamily(const RenalInput &in, const CkdEpiCoefficients &c)
{
    const bool female = in.sex == Sex::Female;
    Guard g;
    // Creatinine is scaled by the sex's kappa; min(scr, 1) carries alpha and max(scr, 1) carries
    // creatinineHigh, so one of the two terms is always 1. A woman with Scr 1.4 gets scr 2.0 and
    // an alpha term of 1. A zero creatinine gives pow(0, negative alpha), which fails the guard.
    const double scr = g.div(in.serumCreatinine, female ? c.kappaFemale : c.kappaMale);
    const double value = c.constant * g.pow(std::min(scr, 1.0), female ? c.alphaFemale : c.alphaMale)
                         * g.pow(std::max(scr, 1.0), c.creatinineHigh) * g.pow(c.ageBase, in.age);
    return g.result(sexAndOrigin(value, in, c));
}

std::optional<double> ckdEpiCreatinineCystatinFamily(const RenalInput &in, const CkdEpiCoefficients &c)
{
    // Both markers must be positive; the negated comparison rejects NaN as well.
    if (!(in.serumCreatinine > 0 && in.cystatinC > 0))
        return std::nullopt;
    const bool female = in.sex == Sex::Female;
    Guard g;
    const double scr = g.div(in.serumCreatinine, female ? c.kappaFemale : c.kappaMale);
    // Cystatin C is scaled by 0.8 for both sexes.
    const double scys = g.div(in.cystatinC, 0.8);
    const double value = c.constant * g.pow(std::min(scr, 1.0), female ? c.alphaFemale : c.alphaMale)
                         * g.pow(std::max(scr, 1.0), c.creatinineHigh) * g.pow(std::min(scys, 1.0), c.cystatinLow)
                         * g.pow(std::max(scys, 1.0), c.cystatinHigh) * g.pow(c.ageBase, in.age);
    return g.result(sexAndOrigin(value, in, c));
}

} // namespace

PatientFactors PatientFactors::forPatient(Sex sex, bool afroAmerican)
{
    PatientFactors f;
    if (sex == Sex::Female) {
        // Sex and origin multipliers for MDRD and Cockcroft-Gault; a male or non-Afro-American
        // patient keeps the values PatientFactors starts with.
        f.sexMdrd = 0.742;
        f.sexMdrd6 = 0.762;
        f.sexCg = 0.85;
    }
    if (afroAmerican) {
        f.afroMdrd = 1.21;
        f.afroMdrd6 = 1.18;
    }
    return f;
}

double RenalInput::field(int n) const
{
    // Field numbers 1..10 match setField; any other number reads as 0.
    switch (n) {
    case 1: return age;
    case 2: return weight;
    case 3: return height;
    case 4: return serumCreatinine;
    case 5: return urea;
    case 6: return cystatinC;
    case 7: return albuminuria;
    case 8: return urineCreatinine;
    case 9: return albumin;
    case 10: return calcium;
    default: return 0.0;
    }
}

void RenalInput::setField(int n, double value)
{
    // Numbers outside 1..10 are ignored.
    switch (n) {
    case 1: age = value; break;
    case 2: weight = value; break;
    case 3: height = value; break;
    case 4: serumCreatinine = value; break;
    case 5: urea = value; break;
    case 6: cystatinC = value; break;
    case 7: albuminuria = value; break;
    case 8: urineCreatinine = value; break;
    case 9: albumin = value; break;
    case 10: calcium = value; break;
    default: break;
    }
}

const std::optional<double> &RenalResult::field(int n) const
{
    // The const overload reuses the mutable one; the cast only selects it, and nothing is written.
    return const_cast<RenalResult *>(this)->field(n);
}

std::optional<double> &RenalResult::field(int n)
{
    // Numbers 1..11 name result fields; any other number, including 0 and negatives, returns
    // correctedCalcium.
    switch (n) {
    case 1: return bmi;
    case 2: return cgCorrected;
    case 3: return bodySurface;
    case 4: return mdrd4;
    case 5: return cockcroftGault;
    case 6: return mdrd6;
    case 7: return mdrd4Idms;
    case 8: return ckdEpi;
    case 9: return albuminCreatinine;
    case 10: return ckdEpiCreatCys;
    case 11: return ckdEpiCys;
    default: return correctedCalcium;
    }
}

std::optional<double> power(double base, double exponent)
{
    // Computes base^exponent as exp(exponent * ln base), which needs a positive base, so the exact
    // cases come first. Exponent 0 gives 1 even for base 0, and 0 to a positive power gives 0.
    // Zero to a negative power and any negative base give no value.
    if (!std::isfinite(base) || !std::isfinite(exponent))
        return std::nullopt;
    if (exponent == 0.0)
        return 1.0;
    if (base == 0.0) {
        if (exponent > 0.0)
            return 0.0;
        return std::nullopt;
    }
    if (base < 0.0)
        return std::nullopt; // no logarithm
    const double value = std::exp(exponent * std::log(base));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> mdrd4(const RenalInput &in, double factor)
{
    const PatientFactors f = PatientFactors::forPatient(in.sex, in.afroAmerican);
    Guard g;
    // calculate passes 186 for mdrd4 and 175 for mdrd4Idms; creatinine is divided by
    // UnidadCreatinina before its power, and a zero age fails pow(0, -0.203).
    const double value = factor * g.pow(g.div(in.serumCreatinine, UnidadCreatinina), -1.154)
                         * g.pow(in.age, -0.203) * f.sexMdrd * f.afroMdrd;
    return g.result(value);
}

std::optional<double> mdrd6(const RenalInput &in)
{
    const PatientFactors f = PatientFactors::forPatient(in.sex, in.afroAmerican);
    Guard g;
    // Urea is multiplied by UreaABUN and albumin divided by UnidadAlbumina before their powers; a
    // zero urea fails the guard, while a zero albumin gives 0 rather than no value.
    const double value = 170.0 * g.pow(g.div(in.serumCreatinine, UnidadCreatinina), -0.999)
                         * g.pow(in.age, -0.176) * g.pow(in.urea * UreaABUN, -0.170)
                         * g.pow(g.div(in.albumin, UnidadAlbumina), 0.318) * f.sexMdrd6 * f.afroMdrd6;
    return g.result(value);
}

std::optional<double> bodySurfaceDuBois(const RenalInput &in)
{
    Guard g;
    // Height in centimetres.
    const double value = 0.007184 * g.pow(in.weight, 0.425) * g.pow(in.height * 100.0, 0.725);
    return g.result(value);
}

std::optional<double> bodyMassIndex(const RenalInput &in)
{
    Guard g;
    // Weight over height squared with height in metres: 70 kg at 1.75 m gives about 22.86; a zero
    // height fails the division.
    return g.result(g.div(in.weight, in.height * in.height));
}

CockcroftGault cockcroftGault(const RenalInput &in, const std::optional<double> &bodySurface)
{
    const PatientFactors f = PatientFactors::forPatient(in.sex, in.afroAmerican);
    Guard g;
    // (140 - age) * weight / (72 * scaled creatinine), then the female factor; a man of 40
    // weighing 72 kg with scaled creatinine 1 gives 100 * 72 / 72 = 100.
    const double plain = g.div((140.0 - in.age) * in.weight,
                               g.div(in.serumCreatinine, UnidadCreatinina) * 72.0)
                         * f.sexCg;
    // Normalised to 1.73 of body surface; a missing surface becomes 0 and fails the division.
    const double corrected = g.div(plain * 1.73, bodySurface.value_or(0.0));
    const std::optional<double> p = g.result(plain);
    const std::optional<double> c = g.result(corrected);
    // One Guard serves both values, so any failure leaves both plain and corrected unset.
    if (!p || !c)
        return {};
    return {p, c};
}

std::optional<double> ckdEpiCreatinineCystatin(const RenalInput &in)
{
    return ckdEpiCreatinineCystatinFamily(in, CkdEpiCreatinineCystatin2012);
}

std::optional<double> ckdEpiCystatin(const RenalInput &in)
{
    // Unlike the creatinine-based equations, this one checks its marker before computing and has
    // no origin factor.
    if (!(in.cystatinC > 0))
        return std::nullopt;
    const double sexFactor = in.sex == Sex::Female ? 0.932 : 1.0;
    Guard g;
    const double scys = g.div(in.cystatinC, 0.8);
    const double value = 133.0 * g.pow(std::min(scys, 1.0), -0.499) * g.pow(std::max(scys, 1.0), -1.328)
                         * g.pow(0.996, in.age) * sexFactor;
    return g.result(value);
}

std::optional<double> albuminCreatinineRatio(const RenalInput &in)
{
    Guard g;
    // albuminuria * 10 / urine creatinine, scaled by FactorCociente; a zero urine creatinine gives
    // no value.
    return g.result(g.div(in.albuminuria * 10.0, in.urineCreatinine) * FactorCociente);
}

std::optional<double> siAlbuminCreatinineRatio(const RenalInput &in)
{
    // The typed value counts only while it is the one the conventional
    // value was made from (a later change of the field replaces both).
    if (!(in.urineCreatinineSi > 0) || !(in.albuminuria > 0)
        || toConventional(8, in.urineCreatinineSi, UnitSystem::Si) != in.urineCreatinine)
        return std::nullopt;
    Guard g;
    return g.result(g.div(in.albuminuria, in.urineCreatinineSi));
}

std::optional<double> correctedCalcium(const RenalInput &in)
{
    Guard g;
    // Adds 0.8 per unit of albumin below 4.0 and subtracts it above; calcium 8.0 with albumin 3.0
    // gives 8.8.
    return g.result(in.calcium + (4.0 - in.albumin) * 0.8);
}

std::optional<double> ckdEpi2009(const RenalInput &in)
{
    return ckdEpiCreatinineFamily(in, CkdEpiCreatinine2009);
}

std::optional<double> ckdEpi2021(const RenalInput &in)
{
    return ckdEpiCreatinineFamily(in, CkdEpiCreatinine2021);
}

std::optional<double> ckdEpi2021CreatinineCystatin(const RenalInput &in)
{
    return ckdEpiCreatinineCystatinFamily(in, CkdEpiCreatinineCystatin2021);
}

double ckidU25CreatinineK(double age, Sex sex)
{
    // Below 12, the exponent age - 12 is negative, so K climbs towards 39 (boys) or 36.1 (girls)
    // at 12. From AdultAge on, K is a fixed number.
    if (sex == Sex::Male) {
        if (age < 12)
            return 39.0 * std::pow(1.008, age - 12);
        if (age < AdultAge)
            return 39.0 * std::pow(1.045, age - 12);
        return 50.8;
    }
    if (age < 12)
        return 36.1 * std::pow(1.008, age - 12);
    if (age < AdultAge)
        return 36.1 * std::pow(1.023, age - 12);
    return 41.4;
}

double ckidU25CystatinK(double age, Sex sex)
{
    // The male cystatin curve breaks at 15 and the female one at 12; at its breakpoint each curve
    // equals its base, 87.2 or 79.9.
    if (sex == Sex::Male) {
        if (age < 15)
            return 87.2 * std::pow(1.011, age - 15);
        if (age < AdultAge)
            return 87.2 * std::pow(0.960, age - 15);
        return 77.1;
    }
    if (age < 12)
        return 79.9 * std::pow(1.004, age - 12);
    if (age < AdultAge)
        return 79.9 * std::pow(0.974, age - 12);
    return 68.3;
}

namespace {

bool inCkidU25Ages(double age)
{
    // Inclusive at both ends.
    return age >= CkidU25MinimumAge && age <= CkidU25MaximumAge;
}

} // namespace

std::optional<double> ckidU25Creatinine(const RenalInput &in)
{
    if (!inCkidU25Ages(in.age) || !(in.height > 0) || !(in.serumCreatinine > 0))
        return std::nullopt;
    Guard g;
    // eGFR = K * height / creatinine, with the height in the unit RenalInput holds.
    return g.result(g.div(ckidU25CreatinineK(in.age, in.sex) * in.height, in.serumCreatinine));
}

std::optional<double> ckidU25Cystatin(const RenalInput &in)
{
    if (!inCkidU25Ages(in.age) || !(in.cystatinC > 0))
        return std::nullopt;
    Guard g;
    // eGFR = K / cystatin C.
    return g.result(g.div(ckidU25CystatinK(in.age, in.sex), in.cystatinC));
}

namespace {

// Creatinine in umol/L per mg/dL.
constexpr double CreatinineUmolPerMgDl = 88.4;

// The EKFC form shared by creatinine and cystatin C.
std::optional<double> ekfc(double age, double marker, double q)
{
    // The negated comparisons reject NaN inputs too.
    if (!(age >= EkfcMinimumAge) || !(marker > 0) || !(q > 0))
        return std::nullopt;
    Guard g;
    const double ratio = g.div(marker, q);
    // The exponent switches at ratio 1: -0.322 below it, -1.132 from 1 up. The age term applies
    // only past 40; at 50 it is 0.990^10, about 0.904.
    double value = 107.3 * g.pow(ratio, ratio < 1.0 ? -0.322 : -1.132);
    if (age > 40)
        value *= g.pow(0.990, age - 40);
    return g.result(value);
}

} // namespace

double ekfcCreatinineQ(double age, Sex sex)
{
    const bool male = sex == Sex::Male;
    // Above EkfcPaediatricMaximumAge, Q is fixed by sex. Below it, ln Q is a cubic in age plus a
    // log term, which needs a positive age; the callers here reach it only with age >=
    // EkfcMinimumAge.
    if (age > EkfcPaediatricMaximumAge)
        return male ? 80.0 : 62.0;
    const double lnAge = std::log(age);
    const double lnQ = male ? 3.200 + 0.259 * age - 0.543 * lnAge - 0.00763 * age * age + 0.0000790 * age * age * age
                            : 3.080 + 0.177 * age - 0.223 * lnAge - 0.00596 * age * age + 0.0000686 * age * age * age;
    return std::exp(lnQ);
}

double ekfcCystatinQ(double age)
{
    // Q is 0.83 under 50 and rises 0.005 per year after that, so 70 gives 0.93.
    return age < 50 ? 0.83 : 0.83 + 0.005 * (age - 50);
}

std::optional<double> ekfcCreatinine(const RenalInput &in)
{
    if (!(in.age >= EkfcMinimumAge))
        return std::nullopt;
    // Creatinine is converted with 88.4 to umol/L before it is divided by Q.
    return ekfc(in.age, in.serumCreatinine * CreatinineUmolPerMgDl, ekfcCreatinineQ(in.age, in.sex));
}

std::optional<double> ekfcCystatin(const RenalInput &in)
{
    if (!(in.age >= EkfcMinimumAge))
        return std::nullopt;
    return ekfc(in.age, in.cystatinC, ekfcCystatinQ(in.age));
}

std::optional<double> ekfcCreatinineCystatin(const RenalInput &in)
{
    const std::optional<double> creatinine = ekfcCreatinine(in);
    const std::optional<double> cystatin = ekfcCystatin(in);
    if (!creatinine || !cystatin)
        return std::nullopt;
    // Plain mean of the two estimates; if either is missing, there is no value.
    return (*creatinine + *cystatin) / 2.0;
}

std::optional<KfreRisk> kfreRisk(double age, Sex sex, double egfr, double ratio, KfreRegion region)
{
    // Requires a positive, finite eGFR and ratio and a finite age; the ratio's logarithm needs it
    // above 0.
    if (!(egfr > 0) || !(ratio > 0) || !std::isfinite(age) || !std::isfinite(egfr) || !std::isfinite(ratio))
        return std::nullopt;
    const double male = sex == Sex::Male ? 1.0 : 0.0;
    // Each term subtracts a fixed constant from age / 10, the male flag (1 or 0), eGFR / 5 and ln
    // ratio before weighting.
    const double sum = -0.2201 * (age / 10.0 - 7.036) + 0.2467 * (male - 0.5642) - 0.5567 * (egfr / 5.0 - 7.222)
                       + 0.4510 * (std::log(ratio) - 5.137);
    const double exponent = std::exp(sum);
    const bool northAmerica = region == KfreRegion::NorthAmerica;
    const double s2 = northAmerica ? 0.9750 : 0.9832;
    const double s5 = northAmerica ? 0.9240 : 0.9365;
    KfreRisk risk;
    // Risk in percent is (1 - S^exp(sum)) * 100, with the region's survival constant for two or
    // five years.
    risk.twoYears = (1.0 - std::pow(s2, exponent)) * 100.0;
    risk.fiveYears = (1.0 - std::pow(s5, exponent)) * 100.0;
    if (!std::isfinite(risk.twoYears) || !std::isfinite(risk.fiveYears))
        return std::nullopt;
    return risk;
}

StagingEquation stagingEquationFor(double age, AdultEquation adult)
{
    // EKFC applies at every age; otherwise ages below AdultAge, and NaN, stage with CKiD U25.
    if (adult == AdultEquation::Ekfc)
        return StagingEquation::Ekfc;
    if (!(age >= AdultAge))
        return StagingEquation::CkidU25;
    return adult == AdultEquation::CkdEpi2021 ? StagingEquation::CkdEpi2021 : StagingEquation::CkdEpi2009;
}

QString stagingEquationName(StagingEquation equation)
{
    switch (equation) {
    case StagingEquation::CkdEpi2009: return QStringLiteral("CKD-EPI 2009");
    case StagingEquation::CkdEpi2021: return QStringLiteral("CKD-EPI 2021");
    case StagingEquation::CkidU25: return QStringLiteral("CKiD U25");
    case StagingEquation::Ekfc: return QStringLiteral("EKFC");
    }
    // Reached only for a value outside the enum; it gives an empty name.
    return {};
}

std::optional<AdultEquation> adultEquationFromWord(const QString &word)
{
    if (word == QLatin1String("2009"))
        return AdultEquation::CkdEpi2009;
    if (word == QLatin1String("2021"))
        return AdultEquation::CkdEpi2021;
    if (word == QLatin1String("ekfc"))
        return AdultEquation::Ekfc;
    return std::nullopt;
}

QString adultEquationWord(AdultEquation equation)
{
    switch (equation) {
    // 2009 is also the word written for any value not listed.
    case AdultEquation::CkdEpi2009: break;
    case AdultEquation::CkdEpi2021: return QStringLiteral("2021");
    case AdultEquation::Ekfc: return QStringLiteral("ekfc");
    }
    return QStringLiteral("2009");
}

std::optional<KfreRegion> kfreRegionFromWord(const QString &word)
{
    if (word == QLatin1String("other"))
        return KfreRegion::Other;
    if (word == QLatin1String("north_america"))
        return KfreRegion::NorthAmerica;
    return std::nullopt;
}

QString kfreRegionWord(KfreRegion region)
{
    return region == KfreRegion::NorthAmerica ? QStringLiteral("north_america") : QStringLiteral("other");
}

// Default CalculationChoices except for the adult equation.
RenalResult calculate(const RenalInput &in, double manualRatio, AdultEquation adult)
{
    CalculationChoices choices;
    choices.adult = adult;
    return calculate(in, manualRatio, choices);
}

RenalResult calculate(const RenalInput &in, double manualRatio, const CalculationChoices &choices)
{
    RenalResult r;
    // Every estimate is attempted; a missing input just leaves its field empty.
    r.mdrd4 = mdrd4(in, 186.0);
    r.mdrd4Idms = mdrd4(in, 175.0);
    r.mdrd6 = mdrd6(in);
    r.bodySurface = bodySurfaceDuBois(in);
    r.bmi = bodyMassIndex(in);
    const CockcroftGault cg = cockcroftGault(in, r.bodySurface);
    r.cockcroftGault = cg.plain;
    r.cgCorrected = cg.corrected;
    r.ckdEpiCreatCys = ckdEpiCreatinineCystatin(in);
    r.ckdEpiCys = ckdEpiCystatin(in);
    r.albuminCreatinine = albuminCreatinineRatio(in);
    // ratio holds 0 when no ratio could be computed.
    r.ratio = r.albuminCreatinine.value_or(0.0);
    r.correctedCalcium = correctedCalcium(in);

    r.ckdEpi2009 = ckdEpi2009(in);
    r.ckdEpi2021 = ckdEpi2021(in);
    r.ckdEpi2021CreatCys = ckdEpi2021CreatinineCystatin(in);
    r.ckidU25Creatinine = ckidU25Creatinine(in);
    r.ckidU25Cystatin = ckidU25Cystatin(in);
    // Records that CKiD U25 creatinine failed only for lack of height, so restage can name that
    // gap.
    if (inCkidU25Ages(in.age) && in.serumCreatinine > 0 && !(in.height > 0))
        r.ckidU25CreatinineGap = Gap::HeightNeededForCkidU25;
    r.ekfcCreatinine = ekfcCreatinine(in);
    r.ekfcCystatin = ekfcCystatin(in);
    // The same average as ekfcCreatinineCystatin, taken from the values already computed.
    r.ekfcCreatCys = r.ekfcCreatinine && r.ekfcCystatin
                         ? std::optional<double>((*r.ekfcCreatinine + *r.ekfcCystatin) / 2.0)
                         : std::nullopt;
    r.stagingEquation = stagingEquationFor(in.age, choices.adult);
    // The staging eGFR goes into ckdEpi whichever family produced it.
    switch (r.stagingEquation) {
    case StagingEquation::CkdEpi2009: r.ckdEpi = r.ckdEpi2009; break;
    case StagingEquation::CkdEpi2021: r.ckdEpi = r.ckdEpi2021; break;
    case StagingEquation::CkidU25: r.ckdEpi = r.ckidU25Creatinine; break;
    case StagingEquation::Ekfc: r.ckdEpi = r.ekfcCreatinine; break;
    }
    r.kfreRegion = choices.kfreRegion;
    r.units = choices.units;
    if (r.units == UnitSystem::Si)
        r.siRatio = siAlbuminCreatinineRatio(in);

    // Both urine inputs zero: the ratio set by hand on the slider stands in.
    if (in.albuminuria == 0.0 && in.urineCreatinine == 0.0 && manualRatio > 0.0
        && std::isfinite(manualRatio)) {
        // The hand-set ratio replaces any computed one and drops the SI ratio, so ratioInUnits
        // converts it from the conventional value.
        r.albuminCreatinine = manualRatio;
        r.ratio = manualRatio;
        r.ratioFromManual = true;
        r.siRatio.reset();
    }
    // Computed after the override so the slider range follows the final ratio.
    r.sliderMaximum = ratioSliderMaximum(r.ratio, ScaleRule::Calculation);

    // Must come last: it reads ckdEpi, the ratios, the units and the region set above.
    restage(r, in);
    return r;
}

namespace {

std::optional<double> shown(const std::optional<double> &value)
{
    // Rounds to two decimals as displayed; no value stays no value.
    return value ? std::optional<double>(shownTwoDecimals(*value)) : std::nullopt;
}

// The value of the staging family that uses cystatin C.
const std::optional<double> &confirmingValue(const RenalResult &r)
{
    // CKD-EPI 2009 is confirmed by the 2012 creatinine-cystatin equation, which is the fallback
    // after the switch.
    switch (r.stagingEquation) {
    case StagingEquation::CkdEpi2009: break;
    case StagingEquation::CkdEpi2021: return r.ckdEpi2021CreatCys;
    case StagingEquation::CkidU25: return r.ckidU25Cystatin;
    case StagingEquation::Ekfc: return r.ekfcCreatCys;
    }
    return r.ckdEpiCreatCys;
}

} // namespace

void restage(RenalResult &r, const RenalInput &in)
{
    // The staging and the screening read the values as shown; an eGFR that
    // could not be computed neither stages nor raises the low-eGFR alert.
    const std::optional<double> gfrShown = shown(r.ckdEpi);
    // No computed ratio counts as 0.
    const double ratioShown = r.albuminCreatinine ? shownTwoDecimals(*r.albuminCreatinine) : 0.0;
    // A NaN age counts as 0 for screening and grading.
    const double age = std::isfinite(in.age) ? in.age : 0.0;
    // In SI the ratio is compared in mg/mmol as typed, never through mg/g.
    const double siRatio = ratioInUnits(r, UnitSystem::Si);
    r.screening = r.units == UnitSystem::Conventional ? screen(age, gfrShown, ratioShown, in.sex)
                                                      : screenSi(age, gfrShown, siRatio, in.sex);
    // Below GradingMinimumAge, the stage is "-" and there is no category.
    const bool graded = age >= GradingMinimumAge;

    r.stage = !graded                                  ? QStringLiteral("-")
              : r.units == UnitSystem::Conventional ? stageFor(gfrShown.value_or(0.0), ratioShown)
                                                      : stageForSi(gfrShown.value_or(0.0), siRatio);
    r.category = graded ? gfrCategory(gfrShown) : GfrCategory::None;
    r.stageGap = Gap::None;
    // Explains a "-" stage: under the grading age; no eGFR, preferring CKiD U25's missing-height
    // gap when recorded; or an eGFR without a usable ratio. An age of 0 records no gap.
    if (age > 0 && r.stage == QLatin1String("-")) {
        if (!graded)
            r.stageGap = Gap::NotGradedUnderTwo;
        else if (r.category == GfrCategory::None)
            r.stageGap = r.stagingEquation == StagingEquation::CkidU25 && r.ckidU25CreatinineGap != Gap::None
                             ? r.ckidU25CreatinineGap
                             : Gap::NoStagingValue;
        else
            r.stageGap = Gap::NoRatio;
    }

    r.confirmation = confirmingValue(r);
    r.confirmationCategory = graded ? gfrCategory(shown(r.confirmation)) : GfrCategory::None;
    // A difference is flagged only when both sides have a category.
    r.confirmationDiffers = r.category != GfrCategory::None && r.confirmationCategory != GfrCategory::None
                            && r.category != r.confirmationCategory;

    // Adults up to the CKiD U25 maximum age also get the paediatric value shown beside theirs.
    const bool youngAdult = age >= AdultAge && age <= CkidU25MaximumAge;
    r.ckidU25Beside = youngAdult ? r.ckidU25Creatinine : std::nullopt;
    r.ckidU25BesideCategory = youngAdult ? gfrCategory(shown(r.ckidU25Beside)) : GfrCategory::None;
    r.ckidU25BesideDiffers = r.category != GfrCategory::None && r.ckidU25BesideCategory != GfrCategory::None
                             && r.category != r.ckidU25BesideCategory;

    // Cleared first, so rerunning restage never keeps an earlier risk.
    r.kfre2Years.reset();
    r.kfre5Years.reset();
    r.kfreBelowValidatedRange = false;
    // KFRE needs an adult, an eGFR above 0 and below KfreMaximumEgfr, and a ratio above 0; below
    // KfreValidatedMinimumEgfr it is still given but flagged.
    if (age >= AdultAge && gfrShown && *gfrShown > 0 && *gfrShown < KfreMaximumEgfr && ratioShown > 0) {
        if (const std::optional<KfreRisk> risk = kfreRisk(age, in.sex, *gfrShown, ratioShown, r.kfreRegion)) {
            r.kfre2Years = risk->twoYears;
            r.kfre5Years = risk->fiveYears;
            r.kfreBelowValidatedRange = *gfrShown < KfreValidatedMinimumEgfr;
        }
    }
}

CystatinFamily cystatinFamily(const RenalResult &r, AdultEquation adult)
{
    // Returns the creatinine-cystatin value and name, then the cystatin-only value and name. 2021
    // pairs with the 2012 cystatin-only equation, and 2009 falls through to the 2012 pair.
    const QString ckdEpi2012 = QStringLiteral("CKD-EPI 2012");
    switch (adult) {
    case AdultEquation::CkdEpi2009: break;
    case AdultEquation::CkdEpi2021:
        return {r.ckdEpi2021CreatCys, stagingEquationName(StagingEquation::CkdEpi2021), r.ckdEpiCys, ckdEpi2012};
    case AdultEquation::Ekfc: {
        const QString ekfc = stagingEquationName(StagingEquation::Ekfc);
        return {r.ekfcCreatCys, ekfc, r.ekfcCystatin, ekfc};
    }
    }
    return {r.ckdEpiCreatCys, ckdEpi2012, r.ckdEpiCys, ckdEpi2012};
}

double ratioInUnits(const RenalResult &r, UnitSystem units)
{
    // In SI, the ratio computed from SI inputs wins; otherwise the conventional ratio is
    // converted, 0 when there is none.
    if (units == UnitSystem::Si && r.siRatio)
        return *r.siRatio;
    return ratioToUnits(r.albuminCreatinine.value_or(0.0), units);
}

AlbuminuriaCategory albuminuriaCategoryIn(const RenalResult &r, UnitSystem units)
{
    if (units == UnitSystem::Si)
        return siAlbuminuriaCategory(ratioInUnits(r, units));
    return albuminuriaCategory(r.albuminCreatinine.value_or(0.0), units);
}

RenalInput roundedAsShown(const RenalInput &in)
{
    RenalInput out = in;
    // Age rounds to a whole number and fields 2..10 to two decimals, matching what the calculator
    // shows.
    out.age = shownWhole(in.age);
    for (int n = 2; n <= 10; ++n)
        out.setField(n, shownTwoDecimals(in.field(n)));
    return out;
}

} // namespace renal
