#include "renal/renalformat.h"

#include <cmath>

namespace renal {

namespace {

QLocale withGrouping(const QLocale &locale, bool grouping)
{
    QLocale copy = locale;
    QLocale::NumberOptions options = copy.numberOptions();
    if (grouping)
        options &= ~QLocale::NumberOptions(QLocale::OmitGroupSeparator);
    else
        options |= QLocale::OmitGroupSeparator;
    copy.setNumberOptions(options);
    return copy;
}

// Drops the sign of a value that shows as zero at the given precision.
double withoutNegativeZero(double value, int decimals)
{
    const QString plain = QLocale::c().toString(std::fabs(value), 'f', decimals);
    if (plain.toDouble() == 0.0)
        return 0.0;
    return value;
}

} // namespace

QString formatNumber(double value, Pattern pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    switch (pattern) {
    case Pattern::Whole:
        return withGrouping(locale, false).toString(withoutNegativeZero(value, 0), 'f', 0);
    case Pattern::TwoDecimals:
        return withGrouping(locale, false).toString(withoutNegativeZero(value, 2), 'f', 2);
    case Pattern::Grouped:
        return withGrouping(locale, true).toString(withoutNegativeZero(value, 2), 'f', 2);
    case Pattern::BlankGrouped:
        return QLatin1Char(' ')
               + withGrouping(locale, true).toString(withoutNegativeZero(value, 2), 'f', 2);
    }
    return QStringLiteral("0");
}

QString formatResult(const std::optional<double> &value, Pattern pattern, const QLocale &locale)
{
    if (!value || !std::isfinite(*value))
        return noValueText();
    return formatNumber(*value, pattern, locale);
}

double readNumber(const QString &text, const QLocale &locale, bool *ok)
{
    bool read = false;
    // QLocale accepts its own grouping separator unless told otherwise.
    QLocale reader = locale;
    reader.setNumberOptions(reader.numberOptions() & ~QLocale::NumberOptions(QLocale::RejectGroupSeparator));
    double value = reader.toDouble(text.trimmed(), &read);
    if (!read || !std::isfinite(value))
        value = 0.0;
    if (ok)
        *ok = read && std::isfinite(value);
    return value;
}

double shownTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    // Quick path, the same number without the text: the hundredths rounded
    // half away from zero, as the format rounds, and divided by 100, which
    // rounds to the nearest double just as reading "x.yz" does. value * 100 is
    // off by far less than 0.01, so only values near a half hundredth (and
    // huge ones) need the exact decimal expansion of the formatted text.
    const double scaled = std::fabs(value) * 100.0;
    if (scaled < 1e13) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 0.01) {
            const double hundredths = fraction > 0.5 ? whole + 1.0 : whole;
            return hundredths == 0.0 ? 0.0 : std::copysign(hundredths / 100.0, value);
        }
    }
    return withoutNegativeZero(QLocale::c().toString(value, 'f', 2).toDouble(), 2);
}

double shownWhole(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    // Quick path: the format rounds half away from zero, as std::round does.
    if (std::fabs(value) < 1e15) {
        const double whole = std::round(value);
        return whole == 0.0 ? 0.0 : whole;
    }
    return withoutNegativeZero(QLocale::c().toString(value, 'f', 0).toDouble(), 0);
}

} // namespace renal
