#include "renal/core/renalformat.h"

#include <charconv>
#include <cmath>
#include <utility>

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

// Where the digits of the whole part of a formatted number begin (after any
// sign) and end (at the decimal point or the end of the text).
std::pair<qsizetype, qsizetype> wholePart(const QString &text, const QLocale &locale)
{
    qsizetype end = text.indexOf(locale.decimalPoint());
    if (end < 0)
        end = text.size();
    qsizetype start = 0;
    while (start < end && !text.at(start).isDigit())
        ++start;
    return {start, end};
}

// Drops the sign of a value that shows as zero at the given precision.
double withoutNegativeZero(double value, int decimals)
{
    const QString plain = QLocale::c().toString(std::fabs(value), 'f', decimals);
    if (plain.toDouble() == 0.0)
        return 0.0;
    return value;
}

// Writes value with two decimals and the locale's separators, grouping the
// whole part in threes from four digits on: the pattern "#,##0.00" groups
// every thousand, also where the locale itself leaves four-digit numbers
// ungrouped (Spanish writes 2000,00 by default; the pattern wants 2.000,00).
QString groupedTwoDecimals(double value, const QLocale &locale)
{
    QString text = withGrouping(locale, false).toString(value, 'f', 2);
    const QString group = locale.groupSeparator();
    if (group.isEmpty())
        return text;
    const auto [start, end] = wholePart(text, locale);
    for (qsizetype at = end - 3; at > start; at -= 3)
        text.insert(at, group);
    return text;
}

// The text without its group separators when they stand where the pattern
// puts them (every three digits of the whole part); otherwise unchanged.
QString withoutWellPlacedGroups(const QString &text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    if (group.isEmpty() || !text.contains(group))
        return text;
    const auto [start, end] = wholePart(text, locale);
    const QStringList parts = text.mid(start, end - start).split(group);
    if (parts.size() < 2 || parts.first().isEmpty() || parts.first().size() > 3)
        return text;
    for (const QString &part : parts) {
        for (const QChar c : part)
            if (!c.isDigit())
                return text;
    }
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).size() != 3)
            return text;
    return text.left(start) + parts.join(QString()) + text.mid(end);
}

// The one two-decimal rounding: the hundredths of |value| rounded half away
// from zero. value * 100 is off by far less than 0.01, so only values near a
// half hundredth (and huge ones) need the exact decimal expansion: false then.
bool quickHundredths(double value, unsigned long long &hundredths)
{
    const double scaled = std::fabs(value) * 100.0;
    if (!(scaled < 1e13))
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 0.01)
        return false;
    hundredths = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// Rounds the decimal text of an exact tie ("12.345" with a final 5) away from
// zero at two decimals, as the screens' number format does.
std::string roundTieAway(std::string text)
{
    text.pop_back(); // the 5
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        char &c = text[i];
        if (c == '.')
            continue;
        if (c < '0' || c > '9') { // the sign
            text.insert(i + 1, 1, '1');
            return text;
        }
        if (c != '9') {
            ++c;
            return text;
        }
        c = '0';
    }
    text.insert(0, 1, '1');
    return text;
}

void appendSlow(std::string &out, double value)
{
    char buffer[400];
    std::string text;
    // An exact tie at the third decimal is a multiple of 1/8 with an odd numerator.
    const double eighths = value * 8.0;
    const bool tie = eighths == std::trunc(eighths)
                     && std::fmod(std::fabs(eighths), 2.0) == 1.0;
    if (tie) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
        text = roundTieAway(std::string(buffer, r.ptr));
    } else {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        text.assign(buffer, r.ptr);
    }
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no minus sign on a value shown as zero
    out += text;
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
    case Pattern::OneDecimal:
        return withGrouping(locale, false).toString(withoutNegativeZero(value, 1), 'f', 1);
    case Pattern::Grouped:
        return groupedTwoDecimals(withoutNegativeZero(value, 2), locale);
    case Pattern::BlankGrouped:
        return QLatin1Char(' ') + groupedTwoDecimals(withoutNegativeZero(value, 2), locale);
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
    if (!read) // grouped by the pattern where the locale itself would not group
        value = reader.toDouble(withoutWellPlacedGroups(text.trimmed(), locale), &read);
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
    // Quick path, the same number without the text: the hundredths divided
    // by 100, which rounds to the nearest double just as reading "x.yz" does.
    unsigned long long hundredths = 0;
    if (quickHundredths(value, hundredths))
        return hundredths == 0 ? 0.0 : std::copysign(double(hundredths) / 100.0, value);
    std::string text;
    appendTwoDecimals(text, value);
    double shown = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

double shownOneDecimal(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return QLocale::c().toString(withoutNegativeZero(value, 1), 'f', 1).toDouble();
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

void appendTwoDecimals(std::string &out, double value)
{
    if (!std::isfinite(value)) {
        out += '0'; // what the screens show for a value they cannot format
        return;
    }
    unsigned long long n = 0;
    if (quickHundredths(value, n)) {
        char text[24];
        char *p = text + sizeof text;
        *--p = char('0' + n % 10);
        n /= 10;
        *--p = char('0' + n % 10);
        n /= 10;
        *--p = '.';
        do {
            *--p = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (value < 0 && !(p[0] == '0' && p[1] == '.' && p[2] == '0' && p[3] == '0'))
            *--p = '-'; // no minus sign on a value shown as zero
        out.append(p, std::size_t(text + sizeof text - p));
        return;
    }
    appendSlow(out, value);
}

std::string twoDecimals(double value)
{
    std::string text;
    appendTwoDecimals(text, value);
    return text;
}

} // namespace renal
