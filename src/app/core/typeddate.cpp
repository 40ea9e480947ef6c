/*
 * Reads a typed year-first date with the separated pattern, then the compact eight-digit one, and
 * returns a date only if the calendar has that day.
 */
#include "app/core/typeddate.h"

#include <QRegularExpression>

std::optional<QDate> parseTypedDate(const QString &text)
{
    static const QRegularExpression separated(
        QStringLiteral("^\\s*(\\d{4})\\s*([-/.])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})\\s*$"));
    static const QRegularExpression compact(QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})\\s*$"));
    QRegularExpressionMatch match = separated.match(text);
    // This is the capture group of the day, and the month's group comes just before it. Here they
    // are 4 and 3, with group 2 as the separator; in the compact form they are 3 and 2.
    int day = 4;
    if (!match.hasMatch()) {
        match = compact.match(text);
        day = 3;
        if (!match.hasMatch())
            return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(day - 1).toInt(), match.captured(day).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}
