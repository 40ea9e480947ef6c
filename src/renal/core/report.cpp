/*
 * Builds the clipboard report of the renal calculator as a list of text lines in one language.
 * reportTexts turns an input and a result into ReportTexts, the strings the screens would show in
 * a locale: entries in the result's units, the twelve results, and through addCalculationTexts the
 * further eGFRs, categories and risk texts. reportLines writes a header, the entered data and the
 * output data from those strings, then appends calculationDetailLines. A ReportTexts with an empty
 * stagingEquation counts as not calculated, which changes the header and drops all detail lines.
 */
#include "renal/core/report.h"

#include "app/core/texts.h"
#include "app/core/version.h"
#include "renal/core/dataentry.h"
#include "renal/core/renalformat.h"

namespace renal {

namespace {

// Unit suffix shared by every eGFR line, normalised to body surface.
const QString PerMinute173 = QStringLiteral(" (mL/min)/1.73 m2.");

} // namespace

QString gapText(Gap gap, const Language &language)
{
    switch (gap) {
    // Gap::None, and any value not listed, gives an empty string.
    case Gap::None: break;
    case Gap::HeightNeededForCkidU25: return language.text(TextId::GapHeightNeededForCkidU25);
    case Gap::NotGradedUnderTwo: return language.text(TextId::GapNotGradedUnderTwo);
    case Gap::NoStagingValue: return language.text(TextId::GapNoStagingValue);
    case Gap::NoRatio: return language.text(TextId::GapNoRatio);
    }
    return {};
}

QStringList reportLines(const ReportTexts &t, bool es)
{
    const Language language{es};
    auto text = [&language](TextId id) { return language.text(id); };
    const auto &e = t.entry;
    const auto &s = t.result;
    // Only texts filled from a calculation carry a staging equation name, so an empty one means
    // nothing was calculated.
    const bool calculated = !t.stagingEquation.isEmpty();
    QStringList lines;
    lines << app::programName() + QLatin1Char(' ') + app::programVersion();
    // With no valid time, the header still tells a calculation of unknown time apart from no
    // calculation at all.
    if (t.calculatedAt.isValid())
        lines << text(TextId::ReportCalculatedAt) + t.calculatedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                     + QLatin1Char('.');
    else
        lines << text(calculated ? TextId::ReportCalculatedAtUnknown : TextId::ReportNotCalculated);
    lines << text(TextId::ReportStagingEquation) + (calculated ? t.stagingEquation : QStringLiteral("-"))
                 + QLatin1Char('.');
    {
        QString unitsLine = text(t.units == UnitSystem::Si ? TextId::ReportUnitsSi : TextId::ReportUnitsConventional);
        // The boundary note is added only when both A categories are known and differ, for example
        // A1 by the limits of the units in force and A2 by the other units' limits.
        if (!t.albuminuriaCategory.isEmpty() && !t.otherAlbuminuriaCategory.isEmpty()
            && t.albuminuriaCategory != t.otherAlbuminuriaCategory) {
            QString other = text(t.units == UnitSystem::Si ? TextId::UnitsConventional : TextId::UnitsSi);
            // Within the sentence: "conventional units", but "SI units" keeps its capitals.
            if (other.size() > 1 && !other.at(1).isUpper())
                other[0] = other.at(0).toLower();
            // Fills the boundary sentence with the category in force, the other category and the
            // other units' name.
            unitsLine += QLatin1Char(' ')
                         + text(TextId::ReportUnitsBoundary)
                               .arg(t.albuminuriaCategory, t.otherAlbuminuriaCategory, other);
        }
        lines << unitsLine;
    }
    // " mg/dL." for field n in the report's units.
    auto unitOf = [&](int n) {
        // fieldUnits gives a text id for the unit of field n in the report's units, so the same
        // line reads mg/dL or its SI unit.
        return QLatin1Char(' ') + text(fieldUnits(n, t.units).unit) + QLatin1Char('.');
    };
    lines << QString();
    lines << text(TextId::ReportEntryData);
    // e[n - 1] holds field n. The lines follow the report's own order, not the field numbers:
    // urea, field 5, comes before serum creatinine, field 4. Weight, height, cystatin and
    // albuminuria keep fixed units.
    lines << text(TextId::ReportAge) + e[0] + text(TextId::ReportYears);
    lines << text(TextId::ReportWeight) + e[1] + QStringLiteral(" Kg.");
    lines << text(TextId::ReportHeight) + e[2] + text(TextId::ReportMetres);
    lines << QStringLiteral("Urea: ") + e[4] + unitOf(5);
    lines << text(TextId::ReportSerumCreatinine) + e[3] + unitOf(4);
    lines << text(TextId::ReportUrineCreatinine) + e[7] + unitOf(8);
    lines << text(TextId::ReportSerumCystatin) + e[5] + QStringLiteral(" mg/L.");
    lines << QStringLiteral("Albuminuria: ") + e[6] + text(TextId::ReportAlbuminuriaUnit);
    lines << text(TextId::ReportAlbumin) + e[8] + unitOf(9);
    lines << text(TextId::ReportCalcium) + e[9] + unitOf(10);
    // Only the exact text "M" is male. Any other value, including an empty one, prints the female
    // line.
    if (t.sex == QLatin1String("M"))
        lines << text(TextId::ReportSexMale);
    else
        lines << text(TextId::ReportSexFemale);
    if (t.afroAmerican)
        lines << text(TextId::ReportAfroAmerican);
    lines << QString();
    lines << text(TextId::ReportOutputData);
    lines << text(TextId::ReportStage) + t.stage;
    // s[n - 1] holds result field n. As with the entries, the print order differs from the field
    // order.
    lines << text(TextId::ReportBmi) + s[0] + QStringLiteral(" Kg/m2.");
    lines << text(TextId::ReportBodySurface) + s[2] + QStringLiteral(" m2.");
    lines << QStringLiteral("Cockcroft-Gault: ") + s[4] + QStringLiteral(" mL/min.");
    lines << text(TextId::ReportCockcroftGaultBsa) + s[1]
                 + PerMinute173;
    lines << QStringLiteral("MRD-4: ") + s[3] + PerMinute173;
    lines << QStringLiteral("MRD-4 IDMS: ") + s[6] + PerMinute173;
    lines << QStringLiteral("MRD-6: ") + s[5] + PerMinute173;
    // The three CKD-EPI lines use the separately filled text when one is given, otherwise the
    // result field's text.
    lines << text(TextId::ReportCkdEpi2009) + (t.ckdEpi2009.isEmpty() ? s[7] : t.ckdEpi2009) + PerMinute173;
    lines << text(TextId::ReportCkdEpiCreatCys) + (t.ckdEpi2012CreatCys.isEmpty() ? s[9] : t.ckdEpi2012CreatCys)
                 + PerMinute173;
    lines << text(TextId::ReportCkdEpiCys) + (t.ckdEpi2012Cys.isEmpty() ? s[10] : t.ckdEpi2012Cys)
                 + PerMinute173;
    // A hand-set ratio ends with the hand-set mark, worded for SI or conventional units, instead
    // of the ratio's unit suffix.
    lines << text(TextId::ReportRatio) + s[8]
                 + (t.ratioSetByHand ? text(t.units == UnitSystem::Si ? TextId::ReportRatioSetByHandSi
                                                                      : TextId::ReportRatioSetByHand)
                                     : QLatin1Char(' ') + text(ratioUnit(t.units)) + QLatin1Char('.'));
    lines << text(TextId::ReportCorrectedCalcium) + s[11]
                 + QLatin1Char(' ') + text(calciumUnit(t.units)) + QLatin1Char('.');
    // Detail lines are appended only after a calculation; calculationDetailLines checks this again
    // itself.
    if (calculated)
        lines << calculationDetailLines(t, es);
    return lines;
}

QStringList calculationDetailLines(const ReportTexts &t, bool es)
{
    const Language language{es};
    auto text = [&language](TextId id) { return language.text(id); };
    // A line's label without its ": ", to name the equation within a sentence.
    auto label = [&text](TextId id) {
        QString name = text(id);
        if (name.endsWith(QLatin1String(": ")))
            name.chop(2);
        return name;
    };
    QStringList lines;
    // The guard lets the function be called on its own with texts that were never calculated.
    if (t.stagingEquation.isEmpty())
        return lines;
    lines << text(TextId::ReportCkdEpi2021) + t.ckdEpi2021 + PerMinute173;
    lines << text(TextId::ReportCkdEpi2021CreatCys)
                 + t.ckdEpi2021CreatCys + PerMinute173;
    lines << text(TextId::ReportEkfcCreatinine) + t.ekfcCreatinine + PerMinute173;
    lines << text(TextId::ReportEkfcCystatin) + t.ekfcCystatin + PerMinute173;
    lines << text(TextId::ReportEkfcCreatCys) + t.ekfcCreatCys + PerMinute173;
    // When CKiD U25 creatinine needs a height, its line ends by naming that gap instead of with a
    // full stop.
    const QString heightNeeded = QStringLiteral(" (mL/min)/1.73 m2: ")
                                 + gapText(Gap::HeightNeededForCkidU25, language) + QLatin1Char('.');
    // CKiD U25 lines are left out when their texts are empty, which addCalculationTexts arranges
    // outside the CKiD U25 ages.
    if (!t.ckidU25Creatinine.isEmpty())
        lines << text(TextId::ReportCkidU25Creatinine) + t.ckidU25Creatinine
                     + (t.ckidU25CreatinineGap == Gap::HeightNeededForCkidU25 ? heightNeeded : PerMinute173);
    if (!t.ckidU25Cystatin.isEmpty())
        lines << text(TextId::ReportCkidU25Cystatin) + t.ckidU25Cystatin
                     + PerMinute173;
    if (t.stageGap != Gap::None)
        lines << text(TextId::ReportNoStage).arg(gapText(t.stageGap, language));

    // ", G2, the same G category as the staging eGFR." or ", G3a, not the ...".
    auto comparison = [&](const QString &category) {
        // Ends with a bare full stop when either G category is missing, otherwise says whether the
        // category matches the staging eGFR's.
        if (category.isEmpty() || t.category.isEmpty())
            return QStringLiteral(".");
        if (category == t.category)
            return QStringLiteral(", ") + text(TextId::ReportSameCategory).arg(category) + QLatin1Char('.');
        return QStringLiteral(", ") + text(TextId::CategoryDiffers).arg(category, t.category) + QLatin1Char('.');
    };
    // The confirming equation's label follows the staging family. The CKD-EPI 2009 family is
    // confirmed with the CKD-EPI 2012 creatinine-cystatin label.
    TextId confirming = TextId::ReportCkdEpiCreatCys;
    switch (t.confirmationFamily) {
    case StagingEquation::CkdEpi2009: break;
    case StagingEquation::CkdEpi2021: confirming = TextId::ReportCkdEpi2021CreatCys; break;
    case StagingEquation::CkidU25: confirming = TextId::ReportCkidU25Cystatin; break;
    case StagingEquation::Ekfc: confirming = TextId::ReportEkfcCreatCys; break;
    }
    // label() strips the trailing ": " so the equation name reads inside the sentence.
    lines << text(TextId::ReportConfirmation).arg(label(confirming), t.confirmation)
                 + comparison(t.confirmationCategory);
    // For young adults the CKiD U25 creatinine value is set beside the staging one. A missing
    // height replaces the category comparison with the gap's text.
    if (t.youngAdult) {
        const QString beside = text(TextId::ReportCkidU25Beside).arg(label(TextId::ReportCkidU25Creatinine),
                                                                    t.stagingEquation, t.ckidU25Beside);
        lines << beside
                     + (t.ckidU25CreatinineGap == Gap::HeightNeededForCkidU25
                            ? QStringLiteral(": ") + gapText(Gap::HeightNeededForCkidU25, language)
                                  + QLatin1Char('.')
                            : comparison(t.ckidU25BesideCategory));
    }
    // KFRE lines appear only when the two-year risk has text. The region picks the wording of the
    // baseline risks.
    if (!t.kfre2Years.isEmpty()) {
        lines << text(TextId::ReportKfre)
                     .arg(text(t.kfreRegion == KfreRegion::NorthAmerica ? TextId::ReportKfreNorthAmerica
                                                                        : TextId::ReportKfreOther),
                          t.kfre2Years, t.kfre5Years);
        if (t.kfreBelowValidatedRange)
            lines << text(TextId::ReportKfreBelowValidatedRange);
    }
    return lines;
}

Pattern resultPattern(int n)
{
    // The ratio, S09, and the corrected calcium, S12, take the pattern with a leading blank. Every
    // other result is grouped with two decimals.
    return (n == 9 || n == 12) ? Pattern::BlankGrouped : Pattern::Grouped;
}

QString resultText(const RenalResult &result, int n, const QLocale &locale)
{
    return formatResult(result.field(n), resultPattern(n), locale);
}

QString resultText(const RenalResult &result, int n, UnitSystem units, const QLocale &locale)
{
    // Only S09 and S12 depend on the units. Any other field, and every field in conventional
    // units, goes through the locale-only overload.
    if (units == UnitSystem::Conventional || (n != 9 && n != 12))
        return resultText(result, n, locale);
    std::optional<double> value = result.field(n);
    // Converted only when a value exists, so a missing result still shows "-.--". The ratio is
    // converted from the whole result, not from the field value alone.
    if (value)
        value = n == 9 ? ratioInUnits(result, units) : calciumToUnits(*value, units);
    return formatResult(value, resultPattern(n), locale);
}

QString entryText(int n, double conventional, UnitSystem units, const QLocale &locale)
{
    if (units == UnitSystem::Conventional)
        return fieldText(n, conventional, locale);
    // Converted first, then written with the decimals that field has in those units.
    return fieldText(n, toUnits(n, conventional, units), units, locale);
}

ReportTexts reportTexts(const RenalInput &input, const RenalResult &result, const QLocale &locale)
{
    ReportTexts t;
    // The units come from the result, so entries and results match the units the calculation was
    // made in.
    t.units = result.units;
    // Fields are numbered from 1 but stored from index 0.
    for (int n = 1; n <= 10; ++n)
        t.entry[n - 1] = entryText(n, input.field(n), result.units, locale);
    // An age given with decimals (a batch row) is written with them.
    if (input.age != shownWhole(input.age))
        t.entry[0] = formatNumber(input.age, Pattern::TwoDecimals, locale);
    // Encoded as the "M" that reportLines tests for.
    t.sex = input.sex == Sex::Male ? QStringLiteral("M") : QStringLiteral("F");
    t.afroAmerican = input.afroAmerican;
    t.stage = result.stage;
    for (int n = 1; n <= 12; ++n)
        t.result[n - 1] = resultText(result, n, result.units, locale);
    addCalculationTexts(t, input, result, locale);
    return t;
}

void addCalculationTexts(ReportTexts &t, const RenalInput &input, const RenalResult &result,
                         const QLocale &locale)
{
    auto shown = [&locale](const std::optional<double> &value) {
        return formatResult(value, Pattern::Grouped, locale);
    };
    t.ckdEpi2009 = shown(result.ckdEpi2009);
    t.ckdEpi2012CreatCys = shown(result.ckdEpiCreatCys);
    t.ckdEpi2012Cys = shown(result.ckdEpiCys);
    t.ratioSetByHand = result.ratioFromManual;
    t.stagingEquation = stagingEquationName(result.stagingEquation);
    t.ckdEpi2021 = shown(result.ckdEpi2021);
    t.ckdEpi2021CreatCys = shown(result.ckdEpi2021CreatCys);
    t.ekfcCreatinine = shown(result.ekfcCreatinine);
    t.ekfcCystatin = shown(result.ekfcCystatin);
    t.ekfcCreatCys = shown(result.ekfcCreatCys);
    // Outside these ages, inclusive, the CKiD U25 texts stay empty and their report lines are
    // omitted.
    const bool u25 = input.age >= CkidU25MinimumAge && input.age <= CkidU25MaximumAge;
    t.ckidU25Creatinine = u25 ? shown(result.ckidU25Creatinine) : QString();
    t.ckidU25Cystatin = u25 ? shown(result.ckidU25Cystatin) : QString();
    t.ckidU25CreatinineGap = result.ckidU25CreatinineGap;
    t.stageGap = result.stageGap;
    t.category = gfrCategoryName(result.category);
    t.confirmationFamily = result.stagingEquation;
    t.confirmation = shown(result.confirmation);
    t.confirmationCategory = gfrCategoryName(result.confirmationCategory);
    // Marks the ages from AdultAge to the CKiD U25 maximum, inclusive, that get the value-beside
    // line.
    t.youngAdult = input.age >= AdultAge && input.age <= CkidU25MaximumAge;
    t.ckidU25Beside = shown(result.ckidU25Beside);
    t.ckidU25BesideCategory = gfrCategoryName(result.ckidU25BesideCategory);
    // Risks are written with two decimals and no grouping. An empty text marks a risk that was not
    // computed.
    t.kfre2Years = result.kfre2Years ? formatNumber(*result.kfre2Years, Pattern::TwoDecimals, locale) : QString();
    t.kfre5Years = result.kfre5Years ? formatNumber(*result.kfre5Years, Pattern::TwoDecimals, locale) : QString();
    t.kfreRegion = result.kfreRegion;
    t.kfreBelowValidatedRange = result.kfreBelowValidatedRange;
    // Each system's category by its own limits; in SI on the ratio as typed.
    const UnitSystem other = result.units == UnitSystem::Si ? UnitSystem::Conventional : UnitSystem::Si;
    t.albuminuriaCategory = albuminuriaCategoryName(albuminuriaCategoryIn(result, result.units));
    t.otherAlbuminuriaCategory = albuminuriaCategoryName(albuminuriaCategoryIn(result, other));
}

} // namespace renal
