#include "renal/core/report.h"

#include "renal/core/dataentry.h"
#include "renal/core/renalformat.h"

namespace renal {

namespace {

const QString PerMinute173 = QStringLiteral(" (mL/min)/1.73 m2.");

} // namespace

QStringList reportLines(const ReportTexts &t, bool es)
{
    auto pick = [es](const char *spanish, const char *english) {
        return QString::fromUtf8(es ? spanish : english);
    };
    const auto &e = t.entry;
    const auto &s = t.result;
    QStringList lines;
    lines << QStringLiteral("Velnora");
    lines << QString();
    lines << pick("ENTRADA DE DATOS:", "ENTRY DATA:");
    lines << pick("Edad: ", "Age: ") + e[0] + pick(" años.", " Years.");
    lines << pick("Peso: ", "Weight: ") + e[1] + QStringLiteral(" Kg.");
    lines << pick("Estatura: ", "Height: ") + e[2] + pick(" metros", " m.");
    lines << QStringLiteral("Urea: ") + e[4] + QStringLiteral(" mg/dL.");
    lines << pick("Creatinina en Sangre: ", "Serum Creatinine: ") + e[3] + QStringLiteral(" mg/dL.");
    lines << pick("Creatinina en Orina: ", "Urine Creatinine: ") + e[7] + QStringLiteral(" mg/dL.");
    lines << pick("Cistatina C en Sangre: ", "Serum Cystatin C: ") + e[5] + QStringLiteral(" mg/L.");
    lines << QStringLiteral("Albuminuria: ") + e[6] + pick(" mg/L o ug/mL.", " mg/L or ug/mL.");
    lines << pick("Albúmina: ", "Albumin: ") + e[8] + QStringLiteral(" g/dL.");
    lines << pick("Calcio (Ca): ", "Calcium (Ca): ") + e[9] + QStringLiteral(" mg/dL.");
    if (t.sex == QLatin1String("M"))
        lines << pick("Sexo: MASCULINO.", "Sex: MALE.");
    else
        lines << pick("Sexo: FEMENINO.", "Sex: FEMALE.");
    if (t.afroAmerican)
        lines << pick("RAZA AFROAMERICANA.", "AFROAMERICAN RACE.");
    lines << QString();
    lines << pick("SALIDA DE DATOS:", "OUTPUT DATA:");
    lines << pick("ESTADIO ERC: ", "CKD STAGE: ") + t.stage;
    lines << pick("I.M.C: ", "B.M.I: ") + s[0] + QStringLiteral(" Kg/m2.");
    lines << pick("Superficie Corporal: ", "Body Surface: ") + s[2] + QStringLiteral(" m2.");
    lines << QStringLiteral("Cockcroft-Gault: ") + s[4] + QStringLiteral(" mL/min.");
    lines << pick("Cockcroft-Gault (Sup.Corporal): ", "Cockcroft-Gault (Body Surface): ") + s[1]
                 + PerMinute173;
    lines << QStringLiteral("MRD-4: ") + s[3] + PerMinute173;
    lines << QStringLiteral("MRD-4 IDMS: ") + s[6] + PerMinute173;
    lines << QStringLiteral("MRD-6: ") + s[5] + PerMinute173;
    lines << QStringLiteral("CKD-EPI: ") + (t.ckdEpi2009.isEmpty() ? s[7] : t.ckdEpi2009) + PerMinute173;
    lines << pick("CKD-EPI (Creatinina Cistatina): ", "CKD-EPI (Creatinine Cystatin): ") + s[9]
                 + PerMinute173;
    lines << pick("CKD-EPI (Ecuación Cistatina C): ", "CKD-EPI (Eq. Cystatin C): ") + s[10]
                 + PerMinute173;
    lines << pick("Albúmina/Creatinina en Orina: ", "Album./Creatinine in Urine: ") + s[8]
                 + (t.ratioSetByHand ? pick(" mg/g (fijado a mano).", " mg/g (set by hand).")
                                     : QStringLiteral(" mg/g."));
    lines << pick("Ca corregido por Albúmina: ", "Corrected Ca by Albumin: ") + s[11]
                 + QStringLiteral(" mg/dL.");
    if (t.stagingEquation.isEmpty())
        return lines;
    lines << QStringLiteral("CKD-EPI 2021: ") + t.ckdEpi2021 + PerMinute173;
    lines << pick("CKD-EPI 2021 (Creatinina Cistatina): ", "CKD-EPI 2021 (Creatinine Cystatin): ")
                 + t.ckdEpi2021CreatCys + PerMinute173;
    if (!t.ckidU25Creatinine.isEmpty())
        lines << pick("CKiD U25 (Creatinina): ", "CKiD U25 (Creatinine): ") + t.ckidU25Creatinine
                     + PerMinute173;
    if (!t.ckidU25Cystatin.isEmpty())
        lines << pick("CKiD U25 (Cistatina C): ", "CKiD U25 (Cystatin C): ") + t.ckidU25Cystatin
                     + PerMinute173;
    lines << pick("Ecuación de estadificación: ", "Staging equation: ") + t.stagingEquation + QLatin1Char('.');
    return lines;
}

Pattern resultPattern(int n)
{
    return (n == 9 || n == 12) ? Pattern::BlankGrouped : Pattern::Grouped;
}

QString resultText(const RenalResult &result, int n, const QLocale &locale)
{
    return formatResult(result.field(n), resultPattern(n), locale);
}

ReportTexts reportTexts(const RenalInput &input, const RenalResult &result, const QLocale &locale)
{
    ReportTexts t;
    for (int n = 1; n <= 10; ++n)
        t.entry[n - 1] = fieldText(n, input.field(n), locale);
    t.sex = input.sex == Sex::Male ? QStringLiteral("M") : QStringLiteral("F");
    t.afroAmerican = input.afroAmerican;
    t.stage = result.stage;
    for (int n = 1; n <= 12; ++n)
        t.result[n - 1] = resultText(result, n, locale);
    addCalculationTexts(t, input, result, locale);
    return t;
}

void addCalculationTexts(ReportTexts &t, const RenalInput &input, const RenalResult &result,
                         const QLocale &locale)
{
    t.ckdEpi2009 = formatResult(result.ckdEpi2009, Pattern::Grouped, locale);
    t.ratioSetByHand = result.ratioFromManual;
    t.stagingEquation = stagingEquationName(result.stagingEquation);
    t.ckdEpi2021 = formatResult(result.ckdEpi2021, Pattern::Grouped, locale);
    t.ckdEpi2021CreatCys = formatResult(result.ckdEpi2021CreatCys, Pattern::Grouped, locale);
    const double age = shownWhole(input.age);
    const bool u25 = age >= CkidU25MinimumAge && age <= CkidU25MaximumAge;
    t.ckidU25Creatinine = u25 ? formatResult(result.ckidU25Creatinine, Pattern::Grouped, locale) : QString();
    t.ckidU25Cystatin = u25 ? formatResult(result.ckidU25Cystatin, Pattern::Grouped, locale) : QString();
}

} // namespace renal
