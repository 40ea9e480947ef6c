#pragma once

#include "app/core/language.h"
#include "genetics/core/family.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A family in PED form, the six-column text that linkage and pedigree
// programs exchange:
//
//     family  individual  father  mother  sex  phenotype
//
// Columns are separated by blanks or tabs; `#` starts a comment (a whole line
// or the rest of one); blank lines are skipped. Sex is 1 (male) or 2
// (female). The phenotype column holds the GLA test result: 2 the variant
// was found, 1 no variant, 0 or -9 untested (programs that read PED for a
// disease write 2 for "clinically affected": that is not what it means here).
// A parent 0 is not in the file; a member with one parent given keeps the
// other unknown. One file holds one family.
//
// The format holds nothing else: labels, birth years, deaths, organ
// involvement, the variant and its class stay in the family's own file.
namespace genetics {

// A file of this many members or more is refused.
constexpr int PedMemberLimit = 500;

// Reads a PED file (UTF-8, with or without a byte-order mark). On success the
// family is replaced by the one read: members in file order, the first one
// the proband, the variant unnamed and taken as pathogenic. On failure the
// family is left as it was and error, when given, gets the first problem
// found, naming its line ("line 4: ..."), in the language given.
bool readPed(const QByteArray &bytes, Family &family, QString *error = nullptr,
             const Language &language = Language());

// The individual ids as a PED file writes them, in family order. An id that
// the format cannot carry is made safe: blanks, tabs and `#` become `_`, an
// empty id or 0 (an unknown parent) gets a `_` in front, and when that name is
// taken `_2`, `_3`, ... is added. Ids the format can carry are kept as they
// are, so a family read from PED writes its own ids back.
// An id or a file name as a message shows it: control and format characters
// (a terminal's escapes, a bidirectional override) written as escapes.
QString shownId(const QString &id);

QStringList pedIds(const Family &family);

// The family in PED form: one line per member in family order, columns
// separated by tabs, the family id made safe like the individual ids ("FAM1"
// when the family has none), untested written 0.
QByteArray writePed(const Family &family);

} // namespace genetics
