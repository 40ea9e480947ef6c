#pragma once

#include "renal/renalcore.h"
#include "renal/renalformat.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QIODevice;

// Batch renal screening: a CSV of patients in, the same rows out with the
// calculator's twelve results, the CKD stage and the screening decision,
// computed by the renal core exactly as the calculator screen computes them.
namespace renal {

// What a run did.
struct BatchSummary
{
    qint64 rows = 0;      // data rows read (blank lines are skipped)
    qint64 errorRows = 0; // rows written with a message in the error column
    bool fatal = false;   // the input could not be read, the header was unusable
                          // or the output could not be written
    QString fatalMessage;

    // 0 every row computed, 1 some rows had errors, 2 fatal.
    int exitCode() const { return fatal ? 2 : (errorRows > 0 ? 1 : 0); }
};

// Receives one line for the standard error stream per bad row
// ("row 3 (line 4): creatinine: not a number: \"abc\"").
using BatchDiagnostic = std::function<void(const QString &)>;

// Reads the patients from input (open for reading) and writes the result rows
// to output (open for writing), one row at a time. Stops at the first fatal
// problem; on a bad row it writes the row with empty results and goes on.
// adult is the equation that stages patients of 18 or more.
BatchSummary runBatch(QIODevice &input, QIODevice &output, const BatchDiagnostic &diagnostic = {},
                      AdultEquation adult = AdultEquation::CkdEpi2009);

// The columns the input must name (lower case; matched case-insensitively).
const QStringList &batchInputColumns();
// The columns appended to every row, in order.
const QStringList &batchResultColumns();

} // namespace renal
