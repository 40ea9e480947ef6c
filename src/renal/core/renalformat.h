#pragma once

#include <QLocale>
#include <QString>

#include <string>

#include <optional>

namespace renal {

// The digit patterns of the calculator's screens. Separators always come from
// the locale handed in (by default QLocale(), the user's settings).
enum class Pattern {
    Whole,        // "0": rounded to a whole number, no grouping
    TwoDecimals,  // "0.00": two decimals, no grouping
    OneDecimal,   // "0.0": one decimal, no grouping
    Grouped,      // "#,###,###,##0.00": two decimals, grouped thousands
    BlankGrouped, // " #,##0.00": a leading blank, two decimals, grouped thousands
};

// What a field shows when its value cannot be computed. Not localised.
inline const QString &noValueText()
{
    static const QString text = QStringLiteral("-.--");
    return text;
}

// Formats value with pattern. A value that cannot be formatted (not finite)
// gives "0". A value that rounds to zero never shows a minus sign.
QString formatNumber(double value, Pattern pattern, const QLocale &locale = QLocale());

// Formats a result: "-.--" when there is none.
QString formatResult(const std::optional<double> &value, Pattern pattern,
                     const QLocale &locale = QLocale());

// Reads a number the way the screens show it: leading/trailing blanks and the
// locale's grouping separator are accepted. Anything unreadable ("-.--", "")
// reads as 0 and clears *ok.
double readNumber(const QString &text, const QLocale &locale = QLocale(), bool *ok = nullptr);

// The value a field shows when value is written with two decimals and read
// back: the number that the staging and the screening see. Independent of
// the locale, because only the separators differ between locales.
double shownTwoDecimals(double value);

// A value as the result fields show it with two decimals, rounded the same
// way, with a point and no grouping: 1234.5 -> "1234.50", -0.001 -> "0.00".
void appendTwoDecimals(std::string &out, double value);
std::string twoDecimals(double value);

// The same for the whole-number pattern "0".
double shownWhole(double value);
// The same for the one-decimal pattern "0.0".
double shownOneDecimal(double value);

} // namespace renal
