#pragma once

#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"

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

    // The CKD-EPI 2009 value for its report line; empty: the text of S08.
    QString ckdEpi2009;
    // The ratio in S09 was set by hand with the slider, not measured.
    bool ratioSetByHand = false;
    // After a calculation: the staging equation's name ("CKD-EPI 2009",
    // "CKD-EPI 2021" or "CKiD U25") and the texts of the further eGFRs; the
    // CKiD U25 texts are empty outside ages 1 to 25. No staging equation (before
    // any calculation): no further lines.
    QString stagingEquation;
    QString ckdEpi2021;
    QString ckdEpi2021CreatCys;
    QString ckidU25Creatinine;
    QString ckidU25Cystatin;
};

// 29 lines, or 30 with the Afro-American line; after a calculation, then the
// CKD-EPI 2021 lines, the CKiD U25 lines for ages 1 to 25 and the staging
// equation's line.
QStringList reportLines(const ReportTexts &texts, bool spanish);

// The texts the screens would show for a calculation, in locale's format:
// used where no screen is at hand.
ReportTexts reportTexts(const RenalInput &input, const RenalResult &result,
                        const QLocale &locale = QLocale());

// Fills the texts of a calculation beyond the twelve result fields: the
// CKD-EPI 2009 value, the hand-set ratio mark, the further eGFRs and the
// staging equation.
void addCalculationTexts(ReportTexts &texts, const RenalInput &input, const RenalResult &result,
                         const QLocale &locale = QLocale());

// The text result field n (1..12, S01..S12) shows, in its pattern.
QString resultText(const RenalResult &result, int n, const QLocale &locale = QLocale());
// The pattern of result field n.
Pattern resultPattern(int n);

} // namespace renal
