#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A date typed by a person in the form the date fields show, year first:
// 2024-06-10, also 2024/06/10, 2024.06.10, 2024-6-1 or 20240610, whatever
// the program's language or the machine's locale. Anything else, or a day
// the calendar does not have (2024-02-30), is none: the field refuses it
// rather than guess a day-month order.
std::optional<QDate> parseTypedDate(const QString &text);
