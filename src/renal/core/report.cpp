#include "renal/core/report.h"

#include "app/core/texts.h"
#include "renal/core/dataentry.h"
#include "renal/core/renalformat.h"

namespace renal {

namespace {

const QString PerMinute173 = QStringLiteral(" (mL/min)/1.73 m2.");

} // namespace

QStringList reportLines(const ReportTexts &t, bool es)
{
    const Language language{es};
    auto text = [&language](TextId id) { return language.text(id); };
    const auto &e = t.entry;
    const auto &s = t.result;
    QStringList lines;
    lines << QStringLiteral("Velnora");
    lines << QString();
    lines << text(TextId::ReportEntryData);
    lines << text(TextId::ReportAge) + e[0] + text(TextId::ReportYears);
    lines << text(TextId::ReportWeight) + e[1] + QStringLiteral(" Kg.");
    lines << text(TextId::ReportHeight) + e[2] + text(TextId::ReportMetres);
    lines << QStringLiteral("Urea: ") + e[4] + QStringLiteral(" mg/dL.");
    lines << text(TextId::ReportSerumCreatinine) + e[3] + QStringLiteral(" mg/dL.");
    lines << text(TextId::ReportUrineCreatinine) + e[7] + QStringLiteral(" mg/dL.");
    lines << text(TextId::ReportSerumCystatin) + e[5] + QStringLiteral(" mg/L.");
    lines << QStringLiteral("Albuminuria: ") + e[6] + text(TextId::ReportAlbuminuriaUnit);
    lines << text(TextId::ReportAlbumin) + e[8] + QStringLiteral(" g/dL.");
    lines << text(TextId::ReportCalcium) + e[9] + QStringLiteral(" mg/dL.");
    if (t.sex == QLatin1String("M"))
        lines << text(TextId::ReportSexMale);
    else
        lines << text(TextId::ReportSexFemale);
    if (t.afroAmerican)
        lines << text(TextId::ReportAfroAmerican);
    lines << QString();
    lines << text(TextId::ReportOutputData);
    lines << text(TextId::ReportStage) + t.stage;
    lines << text(TextId::ReportBmi) + s[0] + QStringLiteral(" Kg/m2.");
    lines << text(TextId::ReportBodySurface) + s[2] + QStringLiteral(" m2.");
    lines << QStringLiteral("Cockcroft-Gault: ") + s[4] + QStringLiteral(" mL/min.");
    lines << text(TextId::ReportCockcroftGaultBsa) + s[1]
                 + PerMinute173;
    lines << QStringLiteral("MRD-4: ") + s[3] + PerMinute173;
    lines << QStringLiteral("MRD-4 IDMS: ") + s[6] + PerMinute173;
    lines << QStringLiteral("MRD-6: ") + s[5] + PerMinute173;
    lines << QStringLiteral("CKD-EPI: ") + (t.ckdEpi2009.isEmpty() ? s[7] : t.ckdEpi2009) + PerMinute173;
    lines << text(TextId::ReportCkdEpiCreatCys) + s[9]
                 + PerMinute173;
    lines << text(TextId::ReportCkdEpiCys) + s[10]
                 + PerMinute173;
    lines << text(TextId::ReportRatio) + s[8]
                 + (t.ratioSetByHand ? text(TextId::ReportRatioSetByHand)
                                     : QStringLiteral(" mg/g."));
    lines << text(TextId::ReportCorrectedCalcium) + s[11]
                 + QStringLiteral(" mg/dL.");
    if (t.stagingEquation.isEmpty())
        return lines;
    lines << QStringLiteral("CKD-EPI 2021: ") + t.ckdEpi2021 + PerMinute173;
    lines << text(TextId::ReportCkdEpi2021CreatCys)
                 + t.ckdEpi2021CreatCys + PerMinute173;
    if (!t.ckidU25Creatinine.isEmpty())
        lines << text(TextId::ReportCkidU25Creatinine) + t.ckidU25Creatinine
                     + PerMinute173;
    if (!t.ckidU25Cystatin.isEmpty())
        lines << text(TextId::ReportCkidU25Cystatin) + t.ckidU25Cystatin
                     + PerMinute173;
    lines << text(TextId::ReportStagingEquation) + t.stagingEquation + QLatin1Char('.');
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
