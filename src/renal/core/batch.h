#pragma once

#include "app/core/language.h"
#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QIODevice;

// Batch renal screening: a CSV of patients in, the same rows out with the
// calculator's twelve results, the CKD stage and the screening decision, the
// further eGFRs and the kidney failure risk, computed by the renal core
// exactly as the calculator screen computes them (the age taken as given,
// where the screen holds whole years).
//
// The delimiter is found in the header line (a comma, a semicolon or a tab:
// the first under which the header names every input column) unless one is
// chosen. With a semicolon or a tab, numbers may have a decimal comma or
// point, and the results are written with a decimal comma; with a comma, a
// decimal point. The results keep the input's delimiter.
namespace renal {

// The most columns a header may have: a short row is written back with as
// many cells as the header names, so this bounds what one input byte can
// make come out.
constexpr int BatchColumnLimit = 1000;

enum class BatchDelimiter { Auto, Comma, Semicolon, Tab };

// What a run did.
struct BatchSummary
{
    qint64 rows = 0;      // data rows read (blank lines are skipped)
    qint64 errorRows = 0; // rows written with a message in the error column
    bool fatal = false;   // the input could not be read, the header was unusable
                          // or the output could not be written
    QString fatalMessage; // in the language of BatchOptions::language
    char delimiter = ','; // the delimiter the input was read with

    // 0 every row computed, 1 some rows had errors, 2 fatal.
    int exitCode() const { return fatal ? 2 : (errorRows > 0 ? 1 : 0); }
};

// Receives one line for the standard error stream per bad row
// ("row 3 (line 4): creatinine: not a number: \"abc\""). Control characters
// from the file are escaped ("\x1b") in it and in the error column.
using BatchDiagnostic = std::function<void(const QString &)>;

struct BatchOptions
{
    // The equation family that stages patients (CKD-EPI 2009 or 2021 from 18
    // years, CKiD U25 under 18; or EKFC at every age from 2).
    AdultEquation adult = AdultEquation::CkdEpi2009;
    // The baseline risks of the kidney failure risk.
    KfreRegion kfreRegion = KfreRegion::Other;
    BatchDelimiter delimiter = BatchDelimiter::Auto;
    // The units of the input values and of the ratio (acr) and corrected
    // calcium written back; the column names stay. In SI each value is
    // rounded to its field's decimals in SI, as the calculator holds it.
    UnitSystem units = UnitSystem::Conventional;
    // The language of the diagnostics and of the fatal message. What goes into
    // the results (the error column among them) is always English.
    Language language;
    // Called now and then while rows are read (every few hundred rows, and
    // before each wait for more input) with the rows done so far and the
    // bytes of the input taken.
    std::function<void(qint64 rows, qint64 bytes)> progress;
    // Called for every row computed without an error, with its number (1 for
    // the first data row), its input, its result and the text of its "id"
    // column (empty when the input has none).
    std::function<void(qint64 row, const RenalInput &input, const RenalResult &result, const QString &id)>
        rowComputed;
};

// Reads the patients from input (open for reading) and writes the result rows
// to output (open for writing), one row at a time. Stops at the first fatal
// problem; on a bad row it writes the row with empty results and goes on.
// adult is the equation that stages patients of 18 or more.
BatchSummary runBatch(QIODevice &input, QIODevice &output, const BatchDiagnostic &diagnostic = {},
                      AdultEquation adult = AdultEquation::CkdEpi2009);
BatchSummary runBatch(QIODevice &input, QIODevice &output, const BatchDiagnostic &diagnostic,
                      const BatchOptions &options);

// The columns the input must name (lower case; matched case-insensitively).
const QStringList &batchInputColumns();
// The columns appended to every row, in order.
const QStringList &batchResultColumns();

} // namespace renal
