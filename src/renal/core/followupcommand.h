#pragma once

#include "app/core/commandstreams.h"
#include "app/core/language.h"
#include "renal/core/batch.h"
#include "renal/core/renalcore.h"
#include "renal/core/units.h"

#include <QDate>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The renal follow-up of a cohort from the command line:
// `velnora --follow-up FILE [--out FILE] [--equation 2009|2021|ekfc]
// [--units conventional|si] [--delimiter auto|comma|semicolon|tab]` reads
// visits in long form (one row per visit) and writes one row per patient
// with the eGFR slope, its interval, the progression class and the
// categories at the first and last visit.
namespace renal {

// The columns of the results, in order.
const QStringList &followUpResultColumns();

struct FollowUpRunOptions
{
    AdultEquation equation = AdultEquation::CkdEpi2009;
    // Whether --equation or a setting chose it (see SeriesOptions).
    bool equationChosen = false;
    // The units of the input's values; the results (eGFRs) are the same in both.
    UnitSystem units = UnitSystem::Conventional;
    BatchDelimiter delimiter = BatchDelimiter::Auto;
    // Visits after this day are in the future; invalid: the current date.
    QDate today;
    // The language of the diagnostics and of the fatal message; the results are English.
    Language language;
    // Called now and then with the visits read and the bytes of the input taken.
    std::function<void(qint64 rows, qint64 bytes)> progress;
};

struct FollowUpRunSummary
{
    qint64 visits = 0;    // visit rows read (blank lines are skipped)
    qint64 badVisits = 0; // rows reported and left out
    qint64 patients = 0;  // rows written
    qint64 conflictPatients = 0; // patients whose visits are not one person's (no slope)
    qint64 linesLost = 0;        // lines taken by a quote never closed
    qint64 linesLostFrom = 0;    // from this line
    bool sorted = true;   // every patient's visits came one after the other
    bool fatal = false;
    QString fatalMessage;
    char delimiter = ',';
};

// Reads the visits from input and writes the patients' rows to output,
// sorted by id (digits compared as numbers), so that the order of the input
// rows never changes the output. A patient is finished as soon as its id
// changes, so that an input sorted by patient is held one patient at a time;
// when an id comes back, the patients are grouped at the end from a
// temporary file of the visits read.
FollowUpRunSummary runFollowUp(QIODevice &input, QIODevice &output,
                               const std::function<void(const QString &)> &diagnostic,
                               const FollowUpRunOptions &options);

// Whether the arguments ask for the follow-up (--follow-up).
bool wantsFollowUp(const QStringList &arguments);
// Runs `velnora --follow-up ...`; the exit code: 0, 1 some visits were left
// out or some patients' visits are not one person's, 2 the input, the output
// or the arguments could not be used.
int runFollowUpCommand(const QList<QByteArray> &arguments, const app::CommandStreams &streams);

// Whether id a comes before id b: runs of digits compare as numbers ("P9"
// before "P10"), the rest byte by byte.
bool idBefore(const std::string &a, const std::string &b);

} // namespace renal
