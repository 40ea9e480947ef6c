#pragma once

#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"
#include "renal/core/units.h"

#include "app/core/language.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The clipboard report of the renal calculator: the texts the screens show,
// each between a fixed prefix and suffix, in one language.
namespace renal {


struct ReportTexts
{
    QString entry[10];   // E01..E10 as shown
    QString sex;         // "M" is male; anything else counts as female
    bool afroAmerican = false;
    QString stage;       // SCKP
    QString result[12];  // S01..S12 as shown

    // When the calculation was made; invalid: not said.
    QDateTime calculatedAt;
    // The units of the entries and of the ratio and corrected calcium.
    UnitSystem units = UnitSystem::Conventional;
    // The A category by the limits of the units in force and by those of the
    // other units ("A1"; empty: no ratio). Near a limit they can part, and
    // the units line says so.
    QString albuminuriaCategory;
    QString otherAlbuminuriaCategory;

    // The CKD-EPI 2009 value for its report line; empty: the text of S08.
    QString ckdEpi2009;
    // The CKD-EPI 2012 values for their lines; empty: the texts of S10, S11.
    QString ckdEpi2012CreatCys;
    QString ckdEpi2012Cys;
    // The ratio in S09 was set by hand with the slider, not measured.
    bool ratioSetByHand = false;
    // After a calculation: the staging equation's name ("CKD-EPI 2009",
    // "CKD-EPI 2021", "CKiD U25" or "EKFC") and the texts of the further
    // eGFRs; the CKiD U25 texts are empty outside ages 1 to 25. No staging
    // equation (before any calculation): no further lines.
    QString stagingEquation;
    QString ckdEpi2021;
    QString ckdEpi2021CreatCys;
    QString ekfcCreatinine;
    QString ekfcCystatin;
    QString ekfcCreatCys;
    QString ckidU25Creatinine;
    QString ckidU25Cystatin;
    Gap ckidU25CreatinineGap = Gap::None;
    // Why the stage is "-".
    Gap stageGap = Gap::None;
    // The G category of the staging eGFR ("G2"; empty when not graded).
    QString category;
    // The cystatin C confirmation: the equation's label, its value and G category.
    StagingEquation confirmationFamily = StagingEquation::CkdEpi2009;
    QString confirmation;
    QString confirmationCategory;
    // From 18 to 25 years: the CKiD U25 creatinine value beside the staging one.
    bool youngAdult = false;
    QString ckidU25Beside;
    QString ckidU25BesideCategory;
    // The kidney failure risk in percent; empty: not applicable.
    QString kfre2Years;
    QString kfre5Years;
    KfreRegion kfreRegion = KfreRegion::Other;
    bool kfreBelowValidatedRange = false;
};

// The report: a header (the program and its version, when the calculation
// was made, the staging equation, the units), then 29 lines, or 30 with the
// Afro-American line; after a calculation, then the further eGFRs, the reason
// for a stage of "-", the cystatin C confirmation, from 18 to 25 years the
// CKiD U25 value beside the staging one, and the kidney failure risk.
QStringList reportLines(const ReportTexts &texts, bool spanish);

// The lines of a calculation beyond the entered values and the twelve
// results: the further eGFRs, the reason for a stage of "-", the cystatin C
// confirmation, the CKiD U25 value beside the staging one from 18 to 25 years
// and the kidney failure risk. None before a calculation.
QStringList calculationDetailLines(const ReportTexts &texts, bool spanish);

// What a gap says, in a language: "height needed for CKiD U25".
QString gapText(Gap gap, const Language &language);

// The texts the screens would show for a calculation, in locale's format:
// used where no screen is at hand.
ReportTexts reportTexts(const RenalInput &input, const RenalResult &result,
                        const QLocale &locale = QLocale());

// Fills the texts of a calculation beyond the twelve result fields: the
// CKD-EPI 2009 value, the hand-set ratio mark, the further eGFRs, the
// staging equation and the A category in both systems of units.
void addCalculationTexts(ReportTexts &texts, const RenalInput &input, const RenalResult &result,
                         const QLocale &locale = QLocale());

// The text result field n (1..12, S01..S12) shows, in its pattern.
QString resultText(const RenalResult &result, int n, const QLocale &locale = QLocale());
// The same in a system of units: the ratio (S09) and the corrected calcium
// (S12) are converted, the eGFRs and the body measures are the same.
QString resultText(const RenalResult &result, int n, UnitSystem units, const QLocale &locale = QLocale());
// The entry texts of the report in a system: field n's value converted and
// written with the field's decimals in that system.
QString entryText(int n, double conventional, UnitSystem units, const QLocale &locale = QLocale());
// The pattern of result field n.
Pattern resultPattern(int n);

} // namespace renal
