#pragma once

#include "app/core/commandstreams.h"
#include "app/core/language.h"
#include "genetics/core/family.h"
#include "genetics/core/familyrisk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A family's risks from the command line:
// `velnora --family FILE.ped [--proband ID] [--out FILE]` reads one family in
// PED form (the phenotype column is the GLA test result), weighs every
// member's chance of carrying the family's variant, taken as pathogenic or
// likely pathogenic, and writes one CSV row per member in the file's order.
namespace genetics {

// The largest PED file the command reads: 499 members on long lines with
// comments fit many times over.
constexpr qint64 PedFileLimit = 4 * 1024 * 1024;

// The columns of the results, in order.
const QStringList &familyResultColumns();

// The results as CSV (RFC 4180 quoting, one line break after each row): the
// header, then one row per member in family order.
QByteArray familyRiskCsv(const Family &family, const FamilyRisk &risk);

// A risk in percent with one decimal, halves rounded up: 0.0625 -> "6.3".
QString percentText(double fraction);

// The paragraph of `velnora --help` on --family.
QString familyCommandHelp(const Language &language);

// Whether the arguments ask for the family's risks (--family).
bool wantsFamily(const QStringList &arguments);
// Runs `velnora --family ...`; the exit code: 0 computed, 1 computed but
// some results are impossible under X-linked inheritance (named on standard
// error), 2 the file, the arguments or the output could not be used (and
// nothing was written).
int runFamilyCommand(const QList<QByteArray> &arguments, const app::CommandStreams &streams);

} // namespace genetics
