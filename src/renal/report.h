#pragma once

#include "renal/renalcore.h"
#include "renal/renalformat.h"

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
};

// 29 lines, or 30 with the Afro-American line.
QStringList reportLines(const ReportTexts &texts, bool spanish);

// The texts the screens would show for a calculation, in locale's format:
// used where no screen is at hand.
ReportTexts reportTexts(const RenalInput &input, const RenalResult &result,
                        const QLocale &locale = QLocale());

// The text result field n (1..12, S01..S12) shows, in its pattern.
QString resultText(const RenalResult &result, int n, const QLocale &locale = QLocale());
// The pattern of result field n.
Pattern resultPattern(int n);

} // namespace renal
