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
    return withoutNegativeZero(QLocale::c().toString(value, 'f', 2).toDouble(), 2);
}

double shownWhole(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return withoutNegativeZero(QLocale::c().toString(value, 'f', 0).toDouble(), 0);
}

} // namespace renal
