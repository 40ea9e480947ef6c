// Batch renal screening: the CSV reader and writer, the columns, the results
// of each row, bad rows and headers, and the streaming over small reads.
// Expected numbers of the default patients come from
// tests/renal/reference_values.py (the published equations written out
// independently in python3); the screen comparison is tst_batch_screen.

#include "renal/core/batch.h"
#include "renal/core/batchcsv.h"
#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"
#include "renal/core/report.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace renal;

// QTest::addColumn and QFETCH need these enum types registered as meta-types;
// ekfcAndKidneyFailureRisk_data carries an AdultEquation and a KfreRegion in each row.
Q_DECLARE_METATYPE(renal::AdultEquation)
Q_DECLARE_METATYPE(renal::KfreRegion)

namespace {

// The thirteen columns of a complete input file, id and then the twelve inputs of InputOrder. Many
// checks slice result rows at index 13 because this header puts the first result column there;
// rows[1].mid(13) is everything the batch added to row 1.
const QByteArray Header =
    "id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,afro";
// The input columns in the order patientRowWith writes them. Only these keys are written, so a
// change that names any other key is dropped without a sign.
const QStringList InputOrder = {"age",         "weight",           "height",  "creatinine",
                                "urea",        "cystatin_c",       "albuminuria", "urine_creatinine",
                                "albumin",     "calcium",          "sex",     "afro"};
// The twelve number result columns in output order. NumberField below maps each one to the field
// the screens show, e.g. Numbers[1] body_surface is field 3 (1.90 for the default patient) and
// Numbers[3] cockcroft_gault_bsa is field 2 (68.57).
const QStringList Numbers = {"bmi",       "body_surface",   "cockcroft_gault", "cockcroft_gault_bsa",
                             "mdrd4",     "mdrd4_idms",     "mdrd6",           "ckd_epi",
                             "ckd_epi_cr_cys", "ckd_epi_cys", "acr",           "corrected_calcium"};
// The result field (S01..S12) of each number column.
const int NumberField[12] = {1, 3, 5, 2, 4, 7, 6, 8, 10, 11, 9, 12};
using Cells = QMap<QString, QString>;

// The default patient of the calculator, as column values.
QMap<QString, QString> defaultValues()
{
    // The expected numbers in defaultPatients_data (ckd_epi 61.95, stage 2 A2) come from exactly
    // these strings, so changing any of them changes every expectation built on the default
    // patient.
    return {{"age", "35"},           {"weight", "75.00"},         {"height", "1.75"},
            {"creatinine", "1.45"},  {"urea", "40.00"},           {"cystatin_c", "0.98"},
            {"albuminuria", "45.00"}, {"urine_creatinine", "145.00"}, {"albumin", "4.00"},
            {"calcium", "9.00"},     {"sex", "M"},                {"afro", "0"}};
}

// A data row in the order of Header, its cells joined by the delimiter: the
// default patient with changes such as "creatinine=0 sex=F".
QByteArray patientRowWith(char delimiter, const QString &id, const QString &changes)
{
    // Each call starts from a fresh copy of the default cells. A later change to the same key
    // overwrites an earlier one, so "age=40 age=50" gives age 50.
    QMap<QString, QString> values = defaultValues();
    // Changes are split at single spaces and empty pieces are skipped, so a value that must hold a
    // blank is written with a tab instead, as in badRows' "urea=\"\t\"".
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Everything after the first '=' is the value, so "creatinine=" gives an empty cell (a
        // missing value). Quotes inside a value are copied as given, which is how the tests write
        // quoted fields.
        const int eq = change.indexOf(QLatin1Char('='));
        values[change.left(eq)] = change.mid(eq + 1);
    }
    // The id comes first and is written as given, so an id holding quotes or a delimiter produces
    // that raw CSV text; badRows' stray-quote and closing-quote cases depend on this.
    QStringList cells{id};
    for (const QString &name : InputOrder)
        cells << values.value(name);
    // The delimiter only joins the cells. Numbers keep whatever decimal mark the change gave, so
    // the semicolon tests pass "0,9" themselves.
    return cells.join(QLatin1Char(delimiter)).toUtf8();
}

// The same with commas.
QByteArray patientRow(const QString &id, const QString &changes = {})
{
    // The comma form that most tests use; changes are read as in patientRowWith.
    return patientRowWith(',', id, changes);
}

// A small CSV reader of the test's own, to read the results back.
QList<QStringList> parseCsv(const QByteArray &bytes, char delimiter = ',')
{
    // rows collects finished records, row the fields of the current record and field the bytes of
    // the current field. A field stays bytes until it is complete, so a multi-byte UTF-8 character
    // is decoded whole.
    QList<QStringList> rows;
    QStringList row;
    QByteArray field;
    bool quoted = false;
    // any tells whether the current record has received a byte yet. It lets a last record with no
    // line break after it be kept, while a break at the end of the file adds no empty record.
    bool any = false;
    // A leading UTF-8 byte-order mark is skipped so that the first header name reads "id".
    // lineEndsAndByteOrderMark checks separately whether the batch wrote one.
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        any = true;
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote; advancing i consumes the
            // second. So "said ""hello""" reads as said "hello".
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                // A lone quote closes the quoting. Characters that follow before the delimiter go
                // into the same field, so this reader accepts text after a closing quote, which
                // the batch itself reports as an error.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote anywhere in an unquoted field starts quoting. The batch quotes only whole
            // fields, and that is all this reader has to read back.
            quoted = true;
        } else if (c == delimiter) {
            row << QString::fromUtf8(field);
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break, and so does a lone CR or LF, so rows come out the same
            // whatever line ends the batch wrote. Breaks inside quotes stay in the field through
            // the quoted branch above.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            row << QString::fromUtf8(field);
            // A blank line becomes a record with one empty field, because the field is pushed even
            // when nothing came before the break.
            rows << row;
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // Only a record that received bytes after the last break is added here, so a file that ends
    // with a line break ends with its last full record.
    if (any) {
        row << QString::fromUtf8(field);
        rows << row;
    }
    return rows;
}

// What one batch run produced: the summary from runBatch, the raw output bytes, each diagnostic
// line in the order the callback received it, and the output parsed back into rows so cells can be
// looked up by column name.
struct Run
{
    BatchSummary summary;
    QByteArray output;
    QStringList diagnostics;
    QList<QStringList> rows; // rows[0] is the header

    // Looks up the exact name in the parsed header and finds the first column with that name. It
    // returns -1 when nothing was written, as after a fatal run.
    int column(const QString &name) const { return rows.isEmpty() ? -1 : rows[0].indexOf(name); }
    QString cell(int row, const QString &name) const
    {
        const int c = column(name);
        // A missing row or column gives a marker text rather than an empty string, so a test that
        // expects an empty cell fails when the column does not exist. A row shorter than the
        // header gives an empty string through value().
        return (row < rows.size() && c >= 0) ? rows[row].value(c) : QStringLiteral("<no such cell>");
    }
};

// Uses the runBatch overload that takes only the adult staging equation and parses the output with
// commas, so it suits comma files only. The lambda collects diagnostics in the order runBatch
// sends them.
Run runOnDevice(QIODevice &input, AdultEquation adult = AdultEquation::CkdEpi2009)
{
    Run run;
    // The buffer writes straight into run.output, so tests can compare raw bytes as well as parsed
    // cells, as smallReadsGiveTheSameOutput does.
    QBuffer output(&run.output);
    output.open(QIODevice::WriteOnly);
    run.summary = runBatch(input, output, [&run](const QString &line) { run.diagnostics << line; }, adult);
    run.rows = parseCsv(run.output);
    return run;
}

// A run with options; the results are read back with the delimiter used.
Run runWith(const QByteArray &csv, const BatchOptions &options)
{
    // Every BatchOptions field the caller did not set keeps its default.
    QBuffer input;
    input.setData(csv);
    input.open(QIODevice::ReadOnly);
    Run run;
    QBuffer output(&run.output);
    output.open(QIODevice::WriteOnly);
    run.summary = runBatch(input, output, [&run](const QString &line) { run.diagnostics << line; }, options);
    // The output is read back with the delimiter the summary reports, so a semicolon or tab file
    // parses into the same cells as a comma file.
    run.rows = parseCsv(run.output, run.summary.delimiter);
    return run;
}

// Shortcut for the common options: a delimiter (Auto lets the batch find one in the header) and
// the language of the messages. spanish sets only the language; spanishMessagesEnglishResults
// shows that the output bytes stay the same.
Run runWith(const QByteArray &csv, BatchDelimiter delimiter = BatchDelimiter::Auto, bool spanish = false)
{
    BatchOptions options;
    options.delimiter = delimiter;
    options.language.EnEspanol = spanish;
    return runWith(csv, options);
}

// The header and rows with another delimiter and, unless keepPoints, a
// decimal comma in place of every point (the test rows have no other points).
QByteArray withDelimiter(const QByteArray &csv, char delimiter, bool keepPoints = false)
{
    // Every comma becomes the delimiter, including commas inside quoted text, so it is used only
    // on rows whose cells hold no commas of their own.
    QByteArray out = csv;
    out.replace(',', delimiter);
    // Points become decimal commas only after the delimiter swap, and never for a comma file,
    // where the two steps would mix. For example, "1.45,40" with ';' becomes "1.45;40" and then
    // "1,45;40".
    if (!keepPoints && delimiter != ',')
        out.replace('.', ',');
    return out;
}

// Feeds an in-memory comma file through runOnDevice; most tests build their input with csvOf and
// use this.
Run runOn(const QByteArray &csv, AdultEquation adult = AdultEquation::CkdEpi2009)
{
    QBuffer input;
    input.setData(csv);
    input.open(QIODevice::ReadOnly);
    return runOnDevice(input, adult);
}

QByteArray csvOf(const QList<QByteArray> &rows)
{
    QByteArray csv = Header + '\n';
    for (const QByteArray &row : rows)
        csv += row + '\n';
    return csv;
}

// Hands out its data a few bytes at a time, like a slow pipe.
class TrickleDevice : public QIODevice
{
public:
    // Opens itself for reading when constructed, so it can go to runBatch directly; chunk is the
    // size of the first read.
    TrickleDevice(const QByteArray &data, int chunk) : m_data(data), m_chunk(chunk) { open(ReadOnly); }
    // Sequential like a pipe: the reader cannot seek or learn the size, so the batch has to build
    // lines across reads.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Each read returns at most the current chunk, never more than the caller asked for or
        // than remains; at the end n is 0.
        const qint64 n = qMin(qMin(maxSize, qint64(m_chunk)), qint64(m_data.size()) - m_pos);
        std::memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        // The chunk cycles 1, 2, ... 7, 1, so over a few rows the reads split a CR LF pair, a
        // doubled quote or the three-byte mark at every point. A start of 7 gives 1 next.
        m_chunk = m_chunk % 7 + 1; // 1..7 bytes, varying
        return n;
    }
    // Writes are refused with -1; the device is only ever opened for reading.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    int m_chunk;
    qint64 m_pos = 0;
};

// Makes rows on the fly: a large input that never sits in memory.
class PatientStream : public QIODevice
{
public:
    // Yields Header and then rows 1 to rows. Each row is made only when the one before has been
    // handed out, so memory holds one row; every line ends in CR LF.
    explicit PatientStream(qint64 rows) : m_rows(rows) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 written = 0;
        // Fills the caller's buffer across as many rows as fit and splits a row between reads when
        // needed; the rest of it waits in m_pending.
        while (written < maxSize) {
            if (m_pending.isEmpty()) {
                // m_next runs from 0 (the header) to m_rows. Past that nothing is left, and the
                // read returns what it has, 0 once everything has been sent.
                if (m_next > m_rows)
                    break;
                // Row n has id n and age n % 120 + 1, which is always between 1 and 120, so no row
                // goes past the age limit. For the last row, 100000 % 120 = 40 gives age 41, which
                // streamsManyRows checks.
                m_pending = m_next == 0 ? Header + "\r\n"
                                        : patientRow(QString::number(m_next),
                                                     QStringLiteral("age=%1").arg(m_next % 120 + 1))
                                              + "\r\n";
                ++m_next;
            }
            const qint64 n = qMin<qint64>(maxSize - written, m_pending.size());
            std::memcpy(data + written, m_pending.constData(), size_t(n));
            // Removing the bytes sent from the front keeps m_pending as the unread tail of the
            // current line.
            m_pending.remove(0, n);
            written += n;
        }
        return written;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_rows;
    qint64 m_next = 0;
    QByteArray m_pending;
};

// Counts what is written and keeps only the last line.
class CountingSink : public QIODevice
{
public:
    // Opened for writing when constructed. It counts bytes, lines, and lines whose error cell is
    // not empty, without keeping the output.
    CountingSink() { open(WriteOnly); }
    qint64 bytes = 0;
    qint64 lines = 0;
    qint64 errorCells = 0;
    // The last complete line without its LF but with the CR before it, since the batch answers CR
    // LF input with CR LF output.
    QByteArray lastLine;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Every written byte is scanned for LF, because runBatch may write a line in several pieces or
    // several lines at once; m_line carries a partial line from one call to the next.
    qint64 writeData(const char *data, qint64 size) override
    {
        bytes += size;
        for (qint64 i = 0; i < size; ++i) {
            if (data[i] == '\n') {
                ++lines;
                if (lines > 1 && !m_line.endsWith(",\r"))
                    ++errorCells; // the error column is the last one
                lastLine = m_line;
                m_line.clear();
            } else {
                m_line += data[i];
            }
        }
        return size;
    }

private:
    QByteArray m_line;
};

} // namespace

// Each slot builds a CSV in memory or a streaming device, runs runBatch, and compares the summary,
// the diagnostics and the output cells; the _data slots supply the rows for QFETCH.
class TestBatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the test functions in the order they are declared here. initTestCase and init
    // are called in their own roles wherever they stand.
    void siUnitsRoundTrip_data();
    void siUnitsRoundTrip();
    // Called before every test function, so the warning check is set up again for each one.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void initTestCase();

    void twoDecimals_data();
    void twoDecimals();
    void twoDecimalsAsTheScreensRound();
    void shownValuesAsTheFormattedText();

    void defaultPatients_data();
    void defaultPatients();
    void sameCellsAsTheScreensFormat();
    void screeningDecision_data();
    void screeningDecision();
    void failureCells_data();
    void failureCells();
    void ageZeroIsComputedButNotScreened();
    void stagingEquationColumns_data();
    void stagingEquationColumns();
    void decimalAgesTakenAsGiven_data();
    void decimalAgesTakenAsGiven();
    void ekfcAndKidneyFailureRisk_data();
    void ekfcAndKidneyFailureRisk();

    void columnOrderCaseAndExtraColumns();
    void quoting();
    void lineEndsAndByteOrderMark_data();
    void lineEndsAndByteOrderMark();

    void badRows_data();
    void badRows();
    void valuesAtTheLimits_data();
    void valuesAtTheLimits();
    void headerProblems_data();
    void headerProblems();
    void unreadableInput();

    void smallReadsGiveTheSameOutput();
    void longRecordStaysBounded();
    void streamsManyRows();

    void sameResultsInEveryDelimiter_data();
    void sameResultsInEveryDelimiter();
    void delimiterFoundInTheHeader_data();
    void delimiterFoundInTheHeader();
    void decimalMarks_data();
    void decimalMarks();
    void quotedDelimiters();
    void chosenDelimiter();
    void headerWithNoRequiredColumn();
    void columnLimit();
    void resultColumnNamesRefused_data();
    void resultColumnNamesRefused();
    void numbersTooSmallOrLarge_data();
    void numbersTooSmallOrLarge();
    void controlCharactersEscaped();
    void spanishMessagesEnglishResults();
    void progressReported();

private:
    // A temporary directory that lives as long as the test object; initTestCase points
    // XDG_DATA_HOME at it, and it is removed when the object is destroyed.
    QTemporaryDir m_data;
};

void TestBatch::initTestCase()
{
    // Set before any test runs, so that on Unix the QStandardPaths data locations resolve inside
    // the temporary directory and not the user's own data folder.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestBatch::twoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Each row pairs a double with the text renal::twoDecimals must give. The test also requires
    // formatNumber in the C locale to give the same text, so the two formatters stay in step.
    QTest::newRow("whole") << 9.0 << "9.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("rounds down") << 31.034483 << "31.03";
    QTest::newRow("rounds up") << 61.948114 << "61.95";
    QTest::newRow("small") << 0.05 << "0.05";
    QTest::newRow("no grouping") << 2000.0 << "2000.00";
    QTest::newRow("large") << 2009900.0 << "2009900.00";
    QTest::newRow("negative") << -4.8 << "-4.80";
    // -0.004 rounds to zero and is written without a sign, not as "-0.00".
    QTest::newRow("negative zero") << -0.004 << "0.00";
    // Exact halves round away from zero, as the screens' format does.
    QTest::newRow("exact half") << 0.125 << "0.13";
    // -0.375 is exact in binary, so it is a true half and goes away from zero, to -0.38.
    QTest::newRow("exact half, negative") << -0.375 << "-0.38";
    QTest::newRow("exact half, carry") << 9.995 << "9.99"; // 9.995 is stored just below
    // Rounding can carry into a new digit: 99.999 becomes 100.00.
    QTest::newRow("carry") << 99.999 << "100.00";
    // 1e16 is written out in full, with no exponent and no grouping.
    QTest::newRow("very large") << 1e16 << "10000000000000000.00";
}

void TestBatch::twoDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // Checks both the literal text and the screens' formatter, so a change to either format shows
    // up here.
    QCOMPARE(QString::fromStdString(renal::twoDecimals(value)), text);
    QCOMPARE(QString::fromStdString(renal::twoDecimals(value)),
             formatNumber(value, Pattern::TwoDecimals, QLocale::c()));
}

// Every value, the exact halves among them, is written as the screens write it.
void TestBatch::twoDecimalsAsTheScreensRound()
{
    // A fixed seed gives the same 200000 values on every run, so a failure can be reproduced.
    QRandomGenerator random(20260315);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        double value;
        switch (i % 4) {
        // Plain values from 0 to 200.
        case 0: value = random.generateDouble() * 200.0; break;
        // (k + 0.5) / 100 gives values such as 12.345 that binary cannot hold exactly. They sit
        // just above or below the half, which checks that both formatters round the stored value
        // the same way.
        case 1: value = (random.bounded(200000) + 0.5) / 100.0; break;           // near a half
        // (2k + 1) / 8 has a fraction of .125, .375, .625 or .875, all exact in binary, so the
        // third decimal is a true 5. The shift by 100000 covers negative values too.
        case 2: value = (random.bounded(2000000) * 2 + 1) / 8.0 - 100000.0; break; // exact halves
        // Magnitudes from 1e-10 up to 1e20, from tiny values that print 0.00 to huge ones with
        // many digits.
        default: value = std::pow(10.0, random.generateDouble() * 30 - 10); break;
        }
        const QString expected = formatNumber(value, Pattern::TwoDecimals, QLocale::c());
        const QString actual = QString::fromStdString(renal::twoDecimals(value));
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, screens %3").arg(value, 0, 'g', 17).arg(actual, expected)));
        ++checked;
    }
    // Confirms that the loop ran to its end.
    QCOMPARE(checked, 200000);
}

// The staging and the screening read a result as its two-decimal text reads
// back; the batch takes this for every row, so it must be quick and exact.
void TestBatch::shownValuesAsTheFormattedText()
{
    // The reference: format with the given decimals in the C locale, parse the text back, and turn
    // -0 into +0. For example, -0.004 formats as "-0.00", reads back as -0.0 and becomes 0.0.
    auto readBack = [](double value, int decimals) {
        const double v = QLocale::c().toString(value, 'f', decimals).toDouble();
        return v == 0.0 ? 0.0 : v; // no negative zero
    };
    QRandomGenerator random(77);
    // Fixed edge values: both signed zeros, halves such as 0.125, 2.5 and -2.5, values with a 5 in
    // the third decimal just under 90 and 30, and very large magnitudes up to -1e300.
    QList<double> values = {0.0, -0.0, 0.004, -0.004, 0.005, 0.125, -0.375, 0.5, 1.5, 2.5, -2.5,
                            89.995, 29.995, 1e13, 123456789012.345, 1e20, -1e300};
    for (int i = 0; i < 200000; ++i) {
        switch (i % 4) {
        case 0: values << random.generateDouble() * 200.0 - 20.0; break;
        case 1: values << (random.bounded(2000000) + 0.5) / 100.0; break;
        case 2: values << (random.bounded(2000000) * 2 + 1) / 8.0; break;
        // Magnitudes from 1e-12 up to 1e22.
        default: values << std::pow(10.0, random.generateDouble() * 34 - 12); break;
        }
    }
    // The values are compared as raw bytes, so the sign of a zero must match as well as the value.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }; // -0 differs from 0
    for (const double value : values) {
        // Both rounding helpers are checked against the formatted text, one with two decimals and
        // one with none.
        if (!same(shownTwoDecimals(value), readBack(value, 2)) || !same(shownWhole(value), readBack(value, 0)))
            QFAIL(qPrintable(QString::number(value, 'g', 17)));
    }
}

void TestBatch::defaultPatients_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("expected"); // the twelve numbers in column order
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("path");
    // python3 tests/renal/reference_values.py
    QTest::newRow("male") << ""
                          << QStringList{"24.49", "1.90",  "75.43", "68.57", "58.86", "55.38",
                                         "59.27", "61.95", "73.62", "88.28", "31.03", "9.00"}
                          << "2 A2" << "male_under_50";
    // The same patient as a woman: CKD-EPI falls from 61.95 to 46.54, which is G3a, so the stage
    // becomes 3a A2 and the flowchart takes the female path.
    QTest::newRow("female") << "sex=F"
                            << QStringList{"24.49", "1.90",  "64.12", "58.28", "43.68", "41.09",
                                           "45.16", "46.54", "61.34", "82.28", "31.03", "9.00"}
                            << "3a A2" << "female";
    // The afro flag raises MDRD-4 (58.86 to 71.23), MDRD-6, CKD-EPI 2009 (61.95 to 71.80) and
    // CKD-EPI 2012 creatinine-cystatin. Body size, Cockcroft-Gault, cystatin only and the ratio
    // stay the same, and 71.80 is still G2.
    QTest::newRow("male, Afro-American")
        << "afro=1"
        << QStringList{"24.49", "1.90", "75.43", "68.57", "71.23", "67.01",
                       "69.93", "71.80", "79.51", "88.28", "31.03", "9.00"}
        << "2 A2" << "male_under_50";
}

void TestBatch::defaultPatients()
{
    QFETCH(QString, changes);
    QFETCH(QStringList, expected);
    QFETCH(QString, stage);
    QFETCH(QString, path);
    // One row through the comma path: row 0 of the result is the header and row 1 the patient.
    const Run run = runOn(csvOf({patientRow("p1", changes)}));
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.rows.size(), 2);
    // The output header is the input header as given, followed by every result column in order.
    QCOMPARE(run.rows[0], QString::fromUtf8(Header).split(',') + batchResultColumns());
    // expected is in Numbers order, not in the field order of the screens.
    for (int i = 0; i < Numbers.size(); ++i)
        QCOMPARE(run.cell(1, Numbers[i]), expected[i]);
    QCOMPARE(run.cell(1, "stage"), stage);
    // The default patient raises both alerts: its eGFR of 61.95 is G2, and its ratio of 31.03 mg/g
    // is above the 30 that screeningDecision shows raises no alert.
    QCOMPARE(run.cell(1, "egfr_alert"), QStringLiteral("1"));
    QCOMPARE(run.cell(1, "albuminuria_alert"), QStringLiteral("1"));
    QCOMPARE(run.cell(1, "flowchart_path"), path);
    QCOMPARE(run.cell(1, "error"), QString());
    QCOMPARE(run.cell(1, "id"), QStringLiteral("p1"));
    // A row that is computed sends nothing to the diagnostics.
    QVERIFY(run.diagnostics.isEmpty());
}

// Many patients across the fields' ranges, zeros among them: every number is
// the text the result field shows (grouping removed), in the right column.
void TestBatch::sameCellsAsTheScreensFormat()
{
    // A fixed seed gives 2000 random patients that are the same on every run.
    QRandomGenerator random(8);
    // Upper bounds in whole units for the ten numeric fields, in input column order from age to
    // calcium.
    const int maxima[10] = {120, 200, 3, 20, 500, 10, 1000, 500, 10, 50};
    QList<QByteArray> rows;
    QList<RenalInput> inputs;
    for (int r = 0; r < 2000; ++r) {
        RenalInput in;
        QStringList cells{QString::number(r)};
        for (int n = 1; n <= 10; ++n) {
            // One value in eight is zero, the others anywhere in the range.
            const bool zero = random.bounded(8) == 0;
            // bounded(max × 100 + 100) gives hundredths from 0 to max × 100 + 99. For height, max
            // 3 gives 0 to 399, that is 0.00 to 3.99, the largest height accepted.
            const qint64 hundredths = zero ? 0 : random.bounded(qint64(maxima[n - 1]) * 100 + 100);
            // Age takes whole years only: integer division drops the hundredths, so ages run from
            // 0 to 120.
            const double value = n == 1 ? double(hundredths / 100) : hundredths / 100.0;
            // The same value goes into the RenalInput passed to calculate and, as text, into the
            // CSV cell, so the screens' computation and the batch see the same input.
            in.setField(n, value);
            cells << (n == 1 ? QString::number(hundredths / 100) : QString::number(value, 'f', 2));
        }
        // Sex and the afro flag are random too; the flag is written as yes or no so that the word
        // forms are used.
        in.sex = random.bounded(2) ? Sex::Female : Sex::Male;
        in.afroAmerican = random.bounded(2);
        cells << (in.sex == Sex::Female ? "F" : "M") << (in.afroAmerican ? "yes" : "no");
        rows << cells.join(',').toUtf8();
        inputs << in;
    }
    // All 2000 rows go through one run, and output row r + 1 belongs to input r.
    const Run run = runOn(csvOf(rows));
    QCOMPARE(run.rows.size(), rows.size() + 1);
    for (int r = 0; r < inputs.size(); ++r) {
        // calculate is the screens' computation; the batch cell must equal its result formatted
        // the way the field shows it.
        const RenalResult result = calculate(inputs[r]);
        for (int i = 0; i < Numbers.size(); ++i) {
            // ckd_epi is the CKD-EPI 2009 value, whichever equation stages.
            QString shown = Numbers[i] == QLatin1String("ckd_epi")
                                ? formatResult(result.ckdEpi2009, Pattern::Grouped, QLocale::c())
                                : resultText(result, NumberField[i], QLocale::c());
            // Grouping separators and padding spaces are dropped; the ratio, for example, shows "
            // 31.03" with a leading space.
            shown.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
            // A result with no value shows noValueText on screen and leaves the cell empty in the
            // file.
            if (shown == noValueText())
                shown.clear();
            // A file's row leaves empty what lacks a value it needs, where
            // the screen may show 0.00: no weight or height, no body size
            // (the plain Cockcroft-Gault needs no height: failureCells);
            // no urea or albumin, no MDRD-6; no albumin or calcium, no
            // corrected calcium; a urine value of 0, no ratio.
            const RenalInput &in = inputs[r];
            const QString &name = Numbers[i];
            // With no height the plain Cockcroft-Gault cell is not compared here; failureCells
            // checks that it is still given.
            if (name == QLatin1String("cockcroft_gault") && !(in.height > 0))
                continue;
            if (((name == QLatin1String("bmi") || name == QLatin1String("body_surface")
                  || name == QLatin1String("cockcroft_gault_bsa"))
                 && (!(in.weight > 0) || !(in.height > 0)))
                || (name == QLatin1String("cockcroft_gault") && !(in.weight > 0))
                || (name == QLatin1String("mdrd6") && (!(in.urea > 0) || !(in.albumin > 0)))
                || (name == QLatin1String("corrected_calcium") && (!(in.albumin > 0) || !(in.calcium > 0)))
                || (name == QLatin1String("acr") && (!(in.albuminuria > 0) || !(in.urineCreatinine > 0))))
                shown.clear();
            QCOMPARE(run.cell(r + 1, Numbers[i]), shown);
        }
        // The stage is written exactly as the screens' result holds it.
        QCOMPARE(run.cell(r + 1, "stage"), result.stage);
    }
}

void TestBatch::screeningDecision_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("egfrAlert");
    QTest::addColumn<QString>("albuminuriaAlert");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stage");
    // At 49 the default creatinine gives CKD-EPI below 60, so this row and the next stage 3a; only
    // the flowchart path tells 49 from 50.
    QTest::newRow("man under 50") << "age=49" << "1" << "1" << "male_under_50" << "3a A2";
    QTest::newRow("man of 50") << "age=50" << "1" << "1" << "male_50_or_over" << "3a A2";
    QTest::newRow("woman of 70") << "age=70 sex=F" << "1" << "1" << "female" << "3b A2";
    // A ratio of exactly 30 is A2 but not albuminuria; the eGFR is above 90.
    QTest::newRow("no alert") << "creatinine=0.70 albuminuria=30 urine_creatinine=100" << "0" << "0" << ""
                              << "1 A2";
    // Creatinine 0.70 puts the eGFR above 90 (no eGFR alert), while 45 / 100 × 100 = 45 mg/g
    // raises the albuminuria alert and so gives the male path.
    QTest::newRow("albuminuria only") << "creatinine=0.70 albuminuria=45 urine_creatinine=100" << "0" << "1"
                                      << "male_under_50" << "1 A2";
    // 10 / 100 × 100 = 10 mg/g is A1 with no albuminuria alert. The default creatinine keeps G2
    // and its alert, and that alert alone gives a path.
    QTest::newRow("low eGFR only") << "albuminuria=10 urine_creatinine=100" << "1" << "0" << "male_under_50"
                                   << "2 A1";
}

void TestBatch::screeningDecision()
{
    QFETCH(QString, changes);
    QFETCH(QString, egfrAlert);
    QFETCH(QString, albuminuriaAlert);
    QFETCH(QString, path);
    QFETCH(QString, stage);
    // Each case checks the two alerts, the flowchart path (empty when neither alert is raised) and
    // the stage.
    const Run run = runOn(csvOf({patientRow("p", changes)}));
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.cell(1, "egfr_alert"), egfrAlert);
    QCOMPARE(run.cell(1, "albuminuria_alert"), albuminuriaAlert);
    QCOMPARE(run.cell(1, "flowchart_path"), path);
    QCOMPARE(run.cell(1, "stage"), stage);
}

void TestBatch::failureCells_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("empty");         // columns left empty
    QTest::addColumn<Cells>("cells"); // other cells to check
    // Without creatinine every creatinine equation is empty, CKD-EPI 2009 among them. Cystatin C
    // alone still gives 88.28, but the staging equation has no value, so the stage is "-" and the
    // eGFR alert is left empty rather than 0.
    QTest::newRow("creatinine 0")
        << "creatinine=0"
        << QStringList{"mdrd4", "mdrd4_idms", "mdrd6", "cockcroft_gault", "cockcroft_gault_bsa", "ckd_epi_cr_cys", "ckd_epi"}
        << Cells{{"ckd_epi", ""}, {"ckd_epi_cys", "88.28"}, {"stage", "-"},
                                  {"egfr_alert", ""}, {"ckd_epi_2021", ""}, {"ckd_epi_2021_cr_cys", ""},
                                  {"calculation_notes", "stage: the staging equation gives no eGFR"}};
    // Without cystatin C only the two cystatin equations are empty; staging by creatinine stays at
    // 61.95.
    QTest::newRow("cystatin C 0") << "cystatin_c=0" << QStringList{"ckd_epi_cr_cys", "ckd_epi_cys"}
                                  << Cells{{"ckd_epi", "61.95"}, {"mdrd4", "58.86"}};
    // Without a height the body surface is empty (not 0.00), and Cockcroft-Gault,
    // which needs none, is still given: (140 - 35) x 75 / (72 x 1.45) = 75.43.
    QTest::newRow("height 0") << "height=0" << QStringList{"bmi", "body_surface", "cockcroft_gault_bsa"}
                              << Cells{{"cockcroft_gault", "75.43"}, {"mdrd4", "58.86"}};
    // Without weight, body size and both forms of Cockcroft-Gault are empty, while the staging
    // does not change.
    QTest::newRow("weight 0") << "weight=0"
                              << QStringList{"bmi", "body_surface", "cockcroft_gault", "cockcroft_gault_bsa"}
                              << Cells{{"mdrd4", "58.86"}, {"stage", "2 A2"}};
    // Only MDRD-6 and the corrected calcium need albumin.
    QTest::newRow("albumin 0") << "albumin=0" << QStringList{"mdrd6", "corrected_calcium"}
                               << Cells{{"mdrd4", "58.86"}};
    // Albuminuria of 10,000 mg/L (nephrotic range) with urine creatinine 145 mg/dL:
    // 10000 / 145 x 100 = 6896.55 mg/g.
    QTest::newRow("albuminuria 10,000 mg/L") << "albuminuria=10000" << QStringList{}
                                             << Cells{{"acr", "6896.55"}, {"stage", "2 A3"}};
    // With urine creatinine 0 there is no ratio and no albuminuria category, so the stage is "-"
    // and the albuminuria alert 0; the eGFR alert and its path remain.
    QTest::newRow("urine creatinine 0") << "urine_creatinine=0" << QStringList{"acr"}
                                        << Cells{{"stage", "-"}, {"albuminuria_alert", "0"},
                                                                  {"egfr_alert", "1"},
                                                                  {"flowchart_path", "male_under_50"}};
}

void TestBatch::failureCells()
{
    QFETCH(QString, changes);
    QFETCH(QStringList, empty);
    QFETCH(Cells, cells);
    // Exit code 0: a value that is missing leaves cells empty but does not make the row an error.
    const Run run = runOn(csvOf({patientRow("p", changes)}));
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.cell(1, "error"), QString());
    // Every number column is checked both ways, so an unexpected value fails the test just as an
    // unexpected gap does.
    for (const QString &name : Numbers) {
        if (empty.contains(name))
            QVERIFY2(run.cell(1, name).isEmpty(), qPrintable(name));
        else
            QVERIFY2(!run.cell(1, name).isEmpty(), qPrintable(name));
    }
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QCOMPARE(run.cell(1, it.key()), it.value());
}

// The calculator computes the results for an age of 0 but asks to check the
// input values instead of deciding the screening.
void TestBatch::ageZeroIsComputedButNotScreened()
{
    // A second, normal row shows that the error stays in its own row.
    const Run run = runOn(csvOf({patientRow("p", "age=0"), patientRow("q")}));
    // Exit code 1 reports rows with errors in a run that still finished.
    QCOMPARE(run.summary.exitCode(), 1);
    QCOMPARE(run.summary.errorRows, 1);
    QCOMPARE(run.cell(1, "mdrd4"), QString()); // 0 raised to a negative power
    QVERIFY(!run.cell(1, "ckd_epi").isEmpty());
    QVERIFY(!run.cell(1, "bmi").isEmpty());
    // Under 18 (here not even 1) CKiD U25 stages, which gives nothing at age 0.
    QCOMPARE(run.cell(1, "staging_equation"), QStringLiteral("CKiD U25"));
    QCOMPARE(run.cell(1, "ckid_u25_cr"), QString());
    QCOMPARE(run.cell(1, "stage"), QStringLiteral("-"));
    QCOMPARE(run.cell(1, "egfr_alert"), QString());
    QCOMPARE(run.cell(1, "albuminuria_alert"), QString());
    QCOMPARE(run.cell(1, "flowchart_path"), QString());
    // The screening is refused with a message in the error column, although the same row carries
    // results.
    QCOMPARE(run.cell(1, "error"), QStringLiteral("age: must be above 0 for the screening check"));
    // The diagnostic gives the row number (1) and its line in the file (2, after the header).
    QCOMPARE(run.diagnostics,
             QStringList{"row 1 (line 2): age: must be above 0 for the screening check"});
    QCOMPARE(run.cell(2, "flowchart_path"), QStringLiteral("male_under_50"));
}

void TestBatch::stagingEquationColumns_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<bool>("choose2021");
    QTest::addColumn<Cells>("cells");
    // Values: python3 tests/renal/reference_values.py.
    QTest::newRow("adult, 2009") << "" << false
                                 << Cells{{"ckd_epi", "61.95"}, {"ckd_epi_2021", "64.45"},
                                          {"ckd_epi_2021_cr_cys", "77.57"}, {"ckid_u25_cr", ""},
                                          {"ckid_u25_cys", ""}, {"staging_equation", "CKD-EPI 2009"},
                                          {"stage", "2 A2"}, {"egfr_alert", "1"}};
    // 2021 stages: the afro flag changes ckd_epi (2009) only.
    QTest::newRow("adult afro, 2021") << "afro=1" << true
                                      << Cells{{"ckd_epi", "71.80"}, {"ckd_epi_2021", "64.45"},
                                               {"staging_equation", "CKD-EPI 2021"}, {"stage", "2 A2"}};
    // 18, creatinine 1.18 (python3): 2009 gives 89.55 (G2), 2021 91.73 (G1).
    QTest::newRow("18, 2021 restages") << "age=18 creatinine=1.18 albuminuria=10 urine_creatinine=100" << true
                                       << Cells{{"ckd_epi", "89.55"}, {"ckd_epi_2021", "91.73"},
                                                {"staging_equation", "CKD-EPI 2021"}, {"stage", "1 A1"},
                                                {"egfr_alert", "0"}, {"flowchart_path", ""}};
    // The same 18-year-old staged by CKD-EPI 2009: 89.55 is G2, so the stage is 2 A1 with the eGFR
    // alert and the male path. The chosen equation drives both.
    QTest::newRow("18, 2009 stages") << "age=18 creatinine=1.18 albuminuria=10 urine_creatinine=100" << false
                                     << Cells{{"staging_equation", "CKD-EPI 2009"}, {"stage", "2 A1"},
                                              {"egfr_alert", "1"}, {"flowchart_path", "male_under_50"}};
    // A boy of 11 is staged by CKiD U25 whatever adult equation is chosen; the creatinine value of
    // 51.59 is G3a.
    QTest::newRow("boy of 11") << "age=11 height=1.20 creatinine=0.90 cystatin_c=1.30" << true
                               << Cells{{"ckid_u25_cr", "51.59"}, {"ckid_u25_cys", "64.20"},
                                        {"staging_equation", "CKiD U25"}, {"stage", "3a A2"}, {"egfr_alert", "1"}};
    // Without a height the CKiD U25 creatinine value is empty, but the cystatin value (85.17) is
    // still given. Staging gets no value, so the stage is "-" with a note, while the ratio's alert
    // still gives the path.
    QTest::newRow("child, height 0") << "age=11 height=0 creatinine=0.90" << false
                                     << Cells{{"ckid_u25_cr", ""}, {"ckid_u25_cys", "85.17"},
                                              {"staging_equation", "CKiD U25"}, {"stage", "-"},
                                              {"egfr_alert", ""}, {"flowchart_path", "male_under_50"},
                                              {"calculation_notes", "stage: height needed for CKiD U25"}};
    // At 26 the CKiD U25 columns are empty and CKD-EPI 2009 stages.
    QTest::newRow("26: no CKiD U25") << "age=26" << false
                                     << Cells{{"ckid_u25_cr", ""}, {"ckid_u25_cys", ""},
                                              {"staging_equation", "CKD-EPI 2009"}};
}

void TestBatch::stagingEquationColumns()
{
    QFETCH(QString, changes);
    QFETCH(bool, choose2021);
    QFETCH(Cells, cells);
    // choose2021 picks the adult staging equation; a child is staged by CKiD U25 either way.
    const Run run = runOn(csvOf({patientRow("p", changes)}),
                          choose2021 ? AdultEquation::CkdEpi2021 : AdultEquation::CkdEpi2009);
    QCOMPARE(run.summary.exitCode(), 0);
    // The further columns sit between flowchart_path and error.
    const QStringList tail = run.rows[0].mid(run.column("flowchart_path"));
    QCOMPARE(tail, (QStringList{"flowchart_path", "ckd_epi_2021", "ckd_epi_2021_cr_cys", "ckid_u25_cr",
                                "ckid_u25_cys", "staging_equation", "ekfc_cr", "ekfc_cys", "ekfc_cr_cys",
                                "kfre_2y", "kfre_5y", "calculation_notes", "error"}));
    // The failure message names the column and the value it actually holds.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QVERIFY2(run.cell(1, it.key()) == it.value(),
                 qPrintable(it.key() + QLatin1String(": ") + run.cell(1, it.key())));
}

void TestBatch::decimalAgesTakenAsGiven_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<Cells>("cells");
    // python3 reference_values.py (print_patients): a boy of 1.40 m, creatinine
    // 0.90, cystatin C 1.10, ratio 10 (no albuminuria alert) unless said.
    const QString boy = QStringLiteral("height=1.40 creatinine=0.90 cystatin_c=1.10 albuminuria=10 "
                                       "urine_creatinine=100 ");
    // CKiD U25 from 1 year; no G category and no alert under 2.
    QTest::newRow("0.5") << boy + "age=0.5"
                         << Cells{{"ckid_u25_cr", ""}, {"ckid_u25_cys", ""}, {"stage", "-"}, {"egfr_alert", ""},
                                  {"albuminuria_alert", ""}, {"flowchart_path", ""}, {"error", ""},
                                  {"calculation_notes", "stage: no G category and no screening alert under 2 "
                                                        "years (KDIGO does not grade the GFR before 2 years)"}};
    // At 1 year CKiD U25 gives values, but under 2 there is no G category and no alert.
    QTest::newRow("1") << boy + "age=1"
                       << Cells{{"ckid_u25_cr", "55.58"}, {"ckid_u25_cys", "68.02"}, {"stage", "-"},
                                {"egfr_alert", ""}, {"albuminuria_alert", ""}, {"flowchart_path", ""}};
    // Under 2 even with a ratio that would alert an older child.
    QTest::newRow("1.99") << "age=1.99 height=1.40 creatinine=0.90 cystatin_c=1.10"
                          << Cells{{"ckid_u25_cr", "56.02"}, {"ckid_u25_cys", "68.76"}, {"stage", "-"},
                                   {"egfr_alert", ""}, {"albuminuria_alert", ""}, {"flowchart_path", ""}};
    // From 2 years staging begins: 56.02 is G3a and raises the eGFR alert, and the default ratio
    // of 31.03 raises the albuminuria alert. The cystatin value, 68.76, is G2 and so gets a note.
    QTest::newRow("2") << "age=2 height=1.40 creatinine=0.90 cystatin_c=1.10"
                       << Cells{{"ckid_u25_cr", "56.02"}, {"ckid_u25_cys", "68.76"}, {"stage", "3a A2"},
                                {"egfr_alert", "1"}, {"albuminuria_alert", "1"}, {"flowchart_path", "male_under_50"},
                                {"calculation_notes", "ckid_u25_cys: G2 while the staging eGFR is G3a"}};
    // The CKiD U25 bands change at 12 (creatinine) and 15 (boys' cystatin C).
    QTest::newRow("11.99") << boy + "age=11.99" << Cells{{"ckid_u25_cr", "60.66"}, {"ckid_u25_cys", "76.70"}};
    QTest::newRow("12") << boy + "age=12" << Cells{{"ckid_u25_cr", "60.67"}, {"ckid_u25_cys", "76.71"}};
    // Between 14.99 and 15 only the cystatin value's band changes.
    QTest::newRow("14.99") << boy + "age=14.99" << Cells{{"ckid_u25_cr", "69.20"}, {"ckid_u25_cys", "79.26"}};
    QTest::newRow("15") << boy + "age=15" << Cells{{"ckid_u25_cr", "69.23"}, {"ckid_u25_cys", "79.27"}};
    // A child up to the 18th birthday: CKiD U25 stages (G2, the alert), then
    // CKD-EPI 2009 (G1, no alert), CKiD U25 beside it in G2.
    QTest::newRow("17.5") << boy + "age=17.5"
                          << Cells{{"staging_equation", "CKiD U25"}, {"ckid_u25_cr", "77.28"}, {"stage", "2 A1"},
                                   {"egfr_alert", "1"}, {"flowchart_path", "male_under_50"}, {"ckd_epi", "124.69"},
                                   {"calculation_notes", ""}};
    // On the 18th birthday CKD-EPI 2009 takes over. 124.25 is G1 and a ratio of 10 raises no
    // alert, so there is no path; CKiD U25, still computed, is G2 and gets a note.
    QTest::newRow("18") << boy + "age=18"
                        << Cells{{"staging_equation", "CKD-EPI 2009"}, {"ckid_u25_cr", "79.02"}, {"stage", "1 A1"},
                                 {"egfr_alert", "0"}, {"flowchart_path", ""}, {"ckd_epi", "124.25"},
                                 {"calculation_notes", "ckid_u25_cr: G2 while the staging eGFR is G1"}};
    // The flowchart's path for men changes at 50.
    QTest::newRow("49.5") << "age=49.5" << Cells{{"flowchart_path", "male_under_50"}};
    // Ages keep their decimals: 49.5 is still under 50.
    QTest::newRow("50") << "age=50" << Cells{{"flowchart_path", "male_50_or_over"}};
}

void TestBatch::decimalAgesTakenAsGiven()
{
    QFETCH(QString, changes);
    QFETCH(Cells, cells);
    const Run run = runOn(csvOf({patientRow("p", changes)}));
    QCOMPARE(run.summary.exitCode(), 0);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QVERIFY2(run.cell(1, it.key()) == it.value(),
                 qPrintable(it.key() + QLatin1String(": ") + run.cell(1, it.key())));
}

void TestBatch::ekfcAndKidneyFailureRisk_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<AdultEquation>("equation");
    QTest::addColumn<KfreRegion>("region");
    QTest::addColumn<Cells>("cells");
    const KfreRegion other = KfreRegion::Other;
    // python3 reference_values.py (print_ekfc_and_kfre, print_patients).
    QTest::newRow("default patient, 2009: EKFC columns all the same")
        << "" << AdultEquation::CkdEpi2009 << other
        << Cells{{"ekfc_cr", "62.93"}, {"ekfc_cys", "88.91"}, {"ekfc_cr_cys", "75.92"}, {"kfre_2y", ""},
                 {"kfre_5y", ""}, {"staging_equation", "CKD-EPI 2009"}, {"stage", "2 A2"}};
    // With EKFC chosen, EKFC stages at 62.93 (G2), while the ckd_epi column still holds the
    // CKD-EPI 2009 value of 61.95.
    QTest::newRow("default patient, EKFC stages")
        << "" << AdultEquation::Ekfc << other
        << Cells{{"ckd_epi", "61.95"}, {"ekfc_cr", "62.93"}, {"staging_equation", "EKFC"}, {"stage", "2 A2"},
                 {"egfr_alert", "1"}};
    // EKFC stages children too, from 2 years; the girl of 10 (0.77 mg/dL,
    // above her Q): 67.35, G2.
    QTest::newRow("girl of 10, EKFC")
        << "age=10 sex=F creatinine=0.77 height=1.40" << AdultEquation::Ekfc << other
        << Cells{{"ekfc_cr", "67.35"}, {"staging_equation", "EKFC"}, {"stage", "2 A2"}, {"egfr_alert", "1"}};
    // At 1.5 years EKFC gives no value, and no G category applies before 2.
    QTest::newRow("infant, EKFC: no value, not graded")
        << "age=1.5 height=0.80 creatinine=0.40" << AdultEquation::Ekfc << other
        << Cells{{"ekfc_cr", ""}, {"ekfc_cys", ""}, {"ekfc_cr_cys", ""}, {"staging_equation", "EKFC"},
                 {"stage", "-"}, {"egfr_alert", ""}};
    // The kidney failure risk of the staging eGFR and ratio as shown.
    QTest::newRow("man of 60, KFRE")
        << "age=60 creatinine=2.40 albuminuria=300 urine_creatinine=100" << AdultEquation::CkdEpi2009 << other
        << Cells{{"ckd_epi", "28.26"}, {"kfre_2y", "7.07"}, {"kfre_5y", "24.72"},
                 {"calculation_notes", "ckd_epi_cr_cys: G3a while the staging eGFR is G4"}};
    // The region changes only the risk itself: the same patient goes from 7.07 to 10.38 at two
    // years.
    QTest::newRow("man of 60, KFRE, North America")
        << "age=60 creatinine=2.40 albuminuria=300 urine_creatinine=100" << AdultEquation::CkdEpi2009
        << KfreRegion::NorthAmerica << Cells{{"kfre_2y", "10.38"}, {"kfre_5y", "28.97"}};
    // The risk is still given below an eGFR of 10, with a note that the value is outside the
    // validated range; notes are joined with "; ".
    QTest::newRow("man of 70, KFRE below an eGFR of 10")
        << "age=70 creatinine=6.00 albuminuria=300 urine_creatinine=100" << AdultEquation::CkdEpi2009 << other
        << Cells{{"ckd_epi", "8.70"}, {"stage", "5 A3"}, {"kfre_2y", "40.51"}, {"kfre_5y", "86.62"},
                 {"calculation_notes", "ckd_epi_cr_cys: G4 while the staging eGFR is G5; "
                                       "kfre: eGFR under 10 (outside the validated range)"}};
    // With 2021 chosen, the risk uses the staging value of CKD-EPI 2021, 15.75.
    QTest::newRow("woman of 45, 2021, KFRE")
        << "age=45 sex=F creatinine=3.50 albuminuria=500 urine_creatinine=50" << AdultEquation::CkdEpi2021 << other
        << Cells{{"ckd_epi_2021", "15.75"}, {"kfre_2y", "42.44"}, {"kfre_5y", "88.22"}};
    // 59.997 is shown 60.00: G2, and no kidney failure risk.
    QTest::newRow("man of 84, 59.997 shown 60.00")
        << "age=84 creatinine=1.12 albuminuria=300 urine_creatinine=100" << AdultEquation::CkdEpi2009 << other
        << Cells{{"ckd_epi", "60.00"}, {"stage", "2 A3"}, {"egfr_alert", "1"}, {"kfre_2y", ""}, {"kfre_5y", ""},
                 {"flowchart_path", "male_50_or_over"}};
    // Under 18 no risk is given, even with adult values.
    QTest::newRow("17.99: no KFRE") << "age=17.99 height=1.40 creatinine=2.40 albuminuria=300 urine_creatinine=100"
                                    << AdultEquation::CkdEpi2009 << other << Cells{{"kfre_2y", ""}, {"kfre_5y", ""}};
}

void TestBatch::ekfcAndKidneyFailureRisk()
{
    QFETCH(QString, changes);
    QFETCH(AdultEquation, equation);
    QFETCH(KfreRegion, region);
    QFETCH(Cells, cells);
    BatchOptions options;
    options.adult = equation;
    options.kfreRegion = region;
    // The options carry both the staging equation and the region; runWith parses the output with
    // the delimiter found.
    const Run run = runWith(csvOf({patientRow("p", changes)}), options);
    QCOMPARE(run.summary.exitCode(), 0);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QVERIFY2(run.cell(1, it.key()) == it.value(),
                 qPrintable(it.key() + QLatin1String(": ") + run.cell(1, it.key())));
    // The same row through a semicolon file: the notes are quoted, the numbers
    // take a decimal comma.
    const Run semicolons = runWith(withDelimiter(csvOf({patientRow("p", changes)}), ';'), options);
    // The note text is the same in a semicolon file; the quotes it needs there are removed by
    // parseCsv.
    QCOMPARE(semicolons.cell(1, "calculation_notes"), run.cell(1, "calculation_notes"));
    // The risk cell is the comma file's value with a decimal comma, so 24.72 becomes 24,72.
    QCOMPARE(semicolons.cell(1, "kfre_5y"), QString(run.cell(1, "kfre_5y")).replace('.', ','));
}

void TestBatch::columnOrderCaseAndExtraColumns()
{
    // The reference run uses the standard column order, so its result cells start at column 13.
    const Run reference = runOn(csvOf({patientRow("a"), patientRow("b", "sex=F age=60 afro=1")}));
    QCOMPARE(reference.summary.exitCode(), 0);

    // Reversed order, other letter cases and blanks, extra columns among them.
    const QByteArray csv =
        "Note,AFRO, Sex ,Calcium,ALBUMIN,Urine_Creatinine,albuminuria,site,Cystatin_C,UREA,creatinine,height,"
        "Weight,Age,ID\n"
        "first,0,M,9.00,4.00,145.00,45.00,north,0.98,40.00,1.45,1.75,75.00,35,a\n"
        "second,true,f,9.00,4.00,145.00,45.00,south,0.98,40.00,1.45,1.75,75.00,60,b\n";
    const Run run = runOn(csv);
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.rows.size(), 3);
    // The header comes back as written, with its letter cases, blanks and extra columns.
    const QStringList inputHeader = QString::fromUtf8(csv.left(csv.indexOf('\n'))).split(',');
    QCOMPARE(run.rows[0], inputHeader + batchResultColumns());
    // The input cells come back unchanged, in their place.
    QCOMPARE(run.rows[1].mid(0, 15), QString::fromUtf8(csv).split('\n')[1].split(','));
    QCOMPARE(run.rows[2].mid(0, 15), QString::fromUtf8(csv).split('\n')[2].split(','));
    for (int r = 1; r <= 2; ++r) {
        // Here the results start at column 15 and must equal the reference's from column 13:
        // order, case, blanks, "true" and "f" change nothing.
        QCOMPARE(run.rows[r].mid(15), reference.rows[r].mid(13));
    }
}

void TestBatch::quoting()
{
    // The rows hold a quoted id with a comma, quoted numbers and sex, a quoted id across a CR LF,
    // an empty quoted comment, and in the third row the bad sex X.
    const QByteArray csv = Header + ",comment\r\n"
                           "\"Smith, John\",\"35\",75,1.75,\"1.45\",40,0.98,45,145,4,9,\"M\",0,\"said \"\"hello\"\"\"\r\n"
                           "\"two\r\nlines\",35,75,1.75,1.45,40,0.98,45,145,4,9,M,0,\r\n"
                           "plain,35,75,1.75,1.45,40,0.98,45,145,4,9,X,0,\"\"\r\n";
    const Run run = runOn(csv);
    // The X in row 3 makes the exit code 1.
    QCOMPARE(run.summary.exitCode(), 1);
    QCOMPARE(run.rows.size(), 4);
    QCOMPARE(run.cell(1, "id"), QStringLiteral("Smith, John"));
    QCOMPARE(run.cell(1, "comment"), QStringLiteral("said \"hello\""));
    QCOMPARE(run.cell(1, "ckd_epi"), QStringLiteral("61.95")); // quoted numbers are numbers
    // The line break inside the quoted id is kept as CR LF.
    QCOMPARE(run.cell(2, "id"), QStringLiteral("two\r\nlines"));
    QCOMPARE(run.cell(2, "ckd_epi"), QStringLiteral("61.95"));
    // Written back with the quotes a reader needs, and only those.
    QVERIFY(run.output.contains("\r\n\"Smith, John\",35,75,1.75,1.45,"));
    QVERIFY(run.output.contains(",M,0,\"said \"\"hello\"\"\",24.49,"));
    QVERIFY(run.output.contains("\r\n\"two\r\nlines\",35,"));
    // The row after a field with a line break starts on line 5.
    QCOMPARE(run.diagnostics, QStringList{"row 3 (line 5): sex: must be M or F: \"X\""});
}

void TestBatch::lineEndsAndByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("lineEnd");
    const QByteArray a = patientRow("a");
    const QByteArray b = patientRow("b", "sex=F");
    QTest::newRow("LF") << Header + "\n" + a + "\n" + b + "\n" << false << QByteArray("\n");
    QTest::newRow("CR LF") << Header + "\r\n" + a + "\r\n" + b + "\r\n" << false << QByteArray("\r\n");
    QTest::newRow("byte-order mark, LF") << "\xEF\xBB\xBF" + Header + "\n" + a + "\n" + b + "\n" << true
                                         << QByteArray("\n");
    // CR LF with no break after the last row: the output still ends each of its three lines with
    // CR LF.
    QTest::newRow("byte-order mark, CR LF") << "\xEF\xBB\xBF" + Header + "\r\n" + a + "\r\n" + b << true
                                            << QByteArray("\r\n");
    QTest::newRow("no break after the last row") << Header + "\n" + a + "\n" + b << false << QByteArray("\n");
    // Blank lines, a lone CR LF among them, are skipped and are not rows, so there are still two.
    QTest::newRow("blank lines") << Header + "\n\n" + a + "\n\r\n" + b + "\n\n" << false << QByteArray("\n");
}

void TestBatch::lineEndsAndByteOrderMark()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, bom);
    QFETCH(QByteArray, lineEnd);
    const Run run = runOn(csv);
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.summary.rows, 2);
    QCOMPARE(run.rows.size(), 3);
    QCOMPARE(run.rows[0].first(), QStringLiteral("id")); // not "\xEF\xBB\xBFid"
    // A byte-order mark at the start of the input is written back at the start of the output, and
    // none is added when the input had none.
    QCOMPARE(run.output.startsWith("\xEF\xBB\xBF"), bom);
    // Every output line ends the way the input's lines do: three line ends of that kind and no
    // other LF.
    QCOMPARE(run.output.count(lineEnd), 3);
    QCOMPARE(run.output.count('\n'), 3);
    QCOMPARE(run.cell(1, "stage"), QStringLiteral("2 A2"));
    QCOMPARE(run.cell(2, "stage"), QStringLiteral("3a A2"));
    // The afro cell is echoed as given.
    QCOMPARE(run.cell(2, "afro"), QStringLiteral("0"));
}

void TestBatch::badRows_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing value") << patientRow("x", "creatinine=") << "creatinine: missing value";
    // A value made only of blanks counts as missing.
    QTest::newRow("blank value") << patientRow("x", "urea=\"\t\"") << "urea: missing value";
    QTest::newRow("not a number") << patientRow("x", "weight=heavy") << "weight: not a number: \"heavy\"";
    // A comma file takes only the decimal point, and the message says so.
    QTest::newRow("decimal comma") << patientRow("x", "creatinine=\"1,45\"")
                                   << "creatinine: not a number (the decimal separator is a point): \"1,45\"";
    QTest::newRow("exponent") << patientRow("x", "albumin=4e0") << "albumin: not a number: \"4e0\"";
    QTest::newRow("two points") << patientRow("x", "calcium=9.0.1") << "calcium: not a number: \"9.0.1\"";
    // Long values are cut in the message to 24 characters and "...".
    QTest::newRow("long value cut in the message")
        << patientRow("x", "urea=abcdefghijklmnopqrstuvwxyz0123456789")
        << "urea: not a number: \"abcdefghijklmnopqrstuvwx...\"";
    QTest::newRow("unknown sex") << patientRow("x", "sex=X") << "sex: must be M or F: \"X\"";
    QTest::newRow("sex as a word") << patientRow("x", "sex=male") << "sex: must be M or F: \"male\"";
    QTest::newRow("missing sex") << patientRow("x", "sex=") << "sex: missing value";
    QTest::newRow("unknown origin") << patientRow("x", "afro=maybe")
                                    << "afro: must be 0 or 1, yes or no, true or false: \"maybe\"";
    // 121 and 120.01 both exceed the maximum of 120; the message quotes the value as written.
    QTest::newRow("age above 120") << patientRow("x", "age=121") << "age: \"121\" is above the maximum 120";
    QTest::newRow("age just above 120") << patientRow("x", "age=120.01")
                                        << "age: \"120.01\" is above the maximum 120";
    QTest::newRow("height above 3.99") << patientRow("x", "height=4.00")
                                       << "height: \"4.00\" is above the maximum 3.99";
    QTest::newRow("urea above 500.99") << patientRow("x", "urea=501") << "urea: \"501\" is above the maximum 500.99";
    // 10000.995, rounded to two decimals, lands above 10000.99 and is refused.
    QTest::newRow("rounds above the maximum") << patientRow("x", "albuminuria=10000.995")
                                              << "albuminuria: \"10000.995\" is above the maximum 10000.99";
    // 400 nines: the message cuts the text, and the value is still checked against the maximum.
    QTest::newRow("huge") << patientRow("x", "calcium=" + QString(400, '9'))
                          << "calcium: \"999999999999999999999999...\" is above the maximum 50.99";
    QTest::newRow("negative") << patientRow("x", "weight=-1") << "weight: \"-1\" is below the minimum 0";
    // Several problems in one row are joined with "; " in column order.
    QTest::newRow("two problems") << patientRow("x", "creatinine=abc sex=Q")
                                  << "creatinine: not a number: \"abc\"; sex: must be M or F: \"Q\"";
    // The field count is checked before any value: 12 fields against the header's 13.
    QTest::newRow("too few fields") << QByteArray("x,35,75,1.75,1.45,40,0.98,45,145,4,9,M")
                                    << "the row has 12 fields, the header 13";
    // One field is written in the singular.
    QTest::newRow("one field") << QByteArray("x") << "the row has 1 field, the header 13";
    QTest::newRow("too many fields") << patientRow("x") + ",extra" << "the row has 14 fields, the header 13";
    // A quote inside an unquoted field is refused and not taken as a literal; here the id is
    // O"Brien.
    QTest::newRow("stray quote") << "O\"Brien" + patientRow("").mid(0)
                                 << "id: a quote inside a field that does not start with one";
    // A quoted id followed by more text before the delimiter.
    QTest::newRow("text after the closing quote") << patientRow("\"x\"y")
                                                  << "id: text after the closing quote";
}

void TestBatch::badRows()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, message);
    const Run run = runOn(csvOf({patientRow("good1"), row, patientRow("good2", "sex=F")}));
    // An optional value that cannot be used is left out with a note; the
    // row keeps the results that do not need it (an empty cell: not measured).
    const QString column = message.section(QLatin1Char(':'), 0, 0);
    // The message's column is one of the optional inputs: a bad value there is left out and does
    // not make an error row.
    if (QStringList{"weight", "height", "urea", "cystatin_c", "albuminuria", "urine_creatinine", "albumin", "calcium"}
            .contains(column)) {
        QCOMPARE(run.summary.exitCode(), 0);
        QCOMPARE(run.summary.errorRows, 0);
        QCOMPARE(run.diagnostics, QStringList());
        QCOMPARE(run.cell(2, "error"), QString());
        // (albuminuria left out leaves no ratio, and the stage says so after it)
        const QString note = run.cell(2, "calculation_notes");
        // An empty optional value means not measured and carries no note.
        if (message.endsWith(QLatin1String("missing value")))
            QCOMPARE(note, QString());
        else
            QVERIFY2(note.startsWith(message + QStringLiteral(" (left out: the results that need it are empty)")),
                     qPrintable(note));
        QVERIFY(!run.cell(2, "ckd_epi").isEmpty());
        QVERIFY(!run.cell(2, "stage").isEmpty());
        // The optional columns end here; everything below expects an error row.
        return;
    }
    QCOMPARE(run.summary.exitCode(), 1);
    QCOMPARE(run.summary.rows, 3);
    QCOMPARE(run.summary.errorRows, 1);
    // The diagnostic puts the row and line numbers in front of the error cell's text.
    QCOMPARE(run.diagnostics, QStringList{"row 2 (line 3): " + message});
    QCOMPARE(run.rows.size(), 4);
    for (const QStringList &r : run.rows)
        QCOMPARE(r.size(), 13 + batchResultColumns().size()); // every row keeps the columns
    QCOMPARE(run.cell(2, "error"), message);
    // An error row leaves every number, the stage, both alerts and the path empty.
    for (const QString &name : Numbers + QStringList{"stage", "egfr_alert", "albuminuria_alert", "flowchart_path"})
        QVERIFY2(run.cell(2, name).isEmpty(), qPrintable(name));
    // The rows around it are computed.
    QCOMPARE(run.cell(1, "stage"), QStringLiteral("2 A2"));
    QCOMPARE(run.cell(3, "stage"), QStringLiteral("3a A2"));
    QCOMPARE(run.cell(3, "error"), QString());
}

void TestBatch::valuesAtTheLimits_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("same"); // the patient these values are taken as
    QTest::newRow("largest height") << "height=3.99" << "height=3.99";
    QTest::newRow("largest age") << "age=120" << "age=120";
    QTest::newRow("largest urea") << "urea=500.99" << "urea=500.99";
    QTest::newRow("largest albuminuria") << "albuminuria=1000.99" << "albuminuria=1000.99";
    // 0 and -0 both give the same results as weight=0.00.
    QTest::newRow("zero") << "weight=0" << "weight=0.00";
    QTest::newRow("negative zero") << "weight=-0" << "weight=0.00";
    // 35.00 is age 35.
    QTest::newRow("age with zero decimals") << "age=35.00" << "age=35";
    // Three decimals are rounded to two: 1.454 gives 1.45 and 0.976 gives 0.98.
    QTest::newRow("three decimals") << "creatinine=1.454" << "creatinine=1.45";
    QTest::newRow("three decimals, up") << "cystatin_c=0.976" << "cystatin_c=0.98";
    // Blanks around the value and a leading plus sign are accepted; an empty "same" stands for the
    // default patient, creatinine 1.45.
    QTest::newRow("blanks and a sign") << "creatinine=\"\t+1.45\t\"" << "";
    QTest::newRow("no whole part") << "creatinine=.5" << "creatinine=0.50";
    // "75." reads as 75, the default weight.
    QTest::newRow("no decimals after the point") << "weight=75." << "";
    QTest::newRow("lower-case sex, words for origin") << "sex=f afro=TRUE" << "sex=F afro=1";
}

void TestBatch::valuesAtTheLimits()
{
    QFETCH(QString, changes);
    QFETCH(QString, same);
    const Run run = runOn(csvOf({patientRow("a", changes), patientRow("b", same)}));
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.cell(1, "error"), QString());
    // The input cells differ, so only the columns from 13 on are compared.
    QCOMPARE(run.rows[1].mid(13), run.rows[2].mid(13));
}

void TestBatch::headerProblems_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    // Renaming urea leaves only that column missing.
    QByteArray withoutUrea = Header;
    withoutUrea.replace(",urea,", ",ureas,");
    QTest::newRow("missing column") << withoutUrea + "\n" + patientRow("a") + "\n"
                                    << "the header lacks the column \"urea\"";
    QTest::newRow("missing columns") << QByteArray("id,age,weight\n1,35,75\n")
                                     << "the header lacks the columns \"height\", \"creatinine\", \"urea\", "
                                        "\"cystatin_c\", \"albuminuria\", \"urine_creatinine\", \"albumin\", "
                                        "\"calcium\", \"sex\", \"afro\"";
    // A column named twice is refused, whatever its letter case.
    QTest::newRow("column twice") << Header + ",AGE\n" << "the header names the column \"age\" twice";
    QTest::newRow("empty file") << QByteArray() << "the file is empty: there is no header row";
    // A byte-order mark alone counts as an empty file.
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF")
                                            << "the file is empty: there is no header row";
    // A quote inside the first header name makes the header unreadable.
    QTest::newRow("quote in the header") << "i\"d" + Header.mid(2) + "\n"
                                         << "the header row has a misplaced or unclosed quote";
}

void TestBatch::headerProblems()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    const Run run = runOn(csv);
    // Exit code 2 and fatal: nothing is written, not even the header, and no row diagnostics are
    // sent.
    QCOMPARE(run.summary.exitCode(), 2);
    QVERIFY(run.summary.fatal);
    QCOMPARE(run.summary.fatalMessage, message);
    QVERIFY(run.output.isEmpty());
    QVERIFY(run.diagnostics.isEmpty());

    // A header alone is a valid, empty screening.
    const Run empty = runOn(Header + "\n");
    QCOMPARE(empty.summary.exitCode(), 0);
    QCOMPARE(empty.rows.size(), 1);
}

// A device that fails part of the way through.
void TestBatch::unreadableInput()
{
    // A one-shot device: the first read returns a complete CSV with one row, and every later read
    // fails with an error string.
    class Failing : public QIODevice
    {
    public:
        Failing() { open(ReadOnly); }
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *data, qint64 maxSize) override
        {
            if (m_sent) {
                // This error string is what the fatal message quotes after "cannot read the input:
                // ".
                setErrorString(QStringLiteral("Input/output error"));
                return -1;
            }
            const QByteArray chunk = csvOf({patientRow("a")});
            m_sent = true;
            // The data is cut short if the caller asks for less, and the rest is lost because
            // m_sent is already set.
            const qint64 n = qMin<qint64>(maxSize, chunk.size());
            std::memcpy(data, chunk.constData(), size_t(n));
            return n;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        bool m_sent = false;
    };
    Failing input;
    const Run run = runOnDevice(input);
    // A failed read is fatal, exit code 2, even though a valid row had been read before it.
    QCOMPARE(run.summary.exitCode(), 2);
    QCOMPARE(run.summary.fatalMessage, QStringLiteral("cannot read the input: Input/output error"));
}

// The same file read one to seven bytes at a time: line ends, quotes, the
// byte-order mark and doubled quotes split between reads.
void TestBatch::smallReadsGiveTheSameOutput()
{
    // A byte-order mark, CR LF line ends, and a note column whose value holds doubled quotes, a
    // comma and a CR LF inside quotes.
    QByteArray csv = "\xEF\xBB\xBF" + Header + ",note\r\n";
    for (int i = 0; i < 60; ++i) {
        const QString changes = QStringLiteral("age=%1 sex=%2").arg(20 + i).arg(i % 3 ? "M" : "F");
        csv += patientRow(QString::number(i), changes) + ",\"a \"\"quoted\"\",\r\nnote\"\r\n";
        // After rows 0, 10, ... 50 a bad row is added: 60 good rows and 6 bad ones, 66 in all.
        if (i % 10 == 0)
            csv += patientRow("bad", "creatinine=x") + ",\r\n";
    }
    const Run whole = runOn(csv);
    // A chunk of 1 first, then 2 to 7 and around again, so the same bytes are split at many
    // different points.
    TrickleDevice trickle(csv, 1);
    const Run trickled = runOnDevice(trickle);
    QCOMPARE(whole.summary.rows, 66);
    QCOMPARE(trickled.summary.rows, whole.summary.rows);
    QCOMPARE(trickled.summary.errorRows, 6);
    // The output and the diagnostics must match the single-read run byte for byte.
    QCOMPARE(trickled.output, whole.output);
    QCOMPARE(trickled.diagnostics, whole.diagnostics);
    QCOMPARE(whole.cell(1, "note"), QStringLiteral("a \"quoted\",\r\nnote"));
}

// An unclosed quote makes the rest of the input one record; it is cut at the
// record limit instead of filling the memory, and reported.
void TestBatch::longRecordStaysBounded()
{
    // 3 << 20 is 3 MiB of 'x' after an unclosed quote, three times the 1024 KiB record limit.
    QByteArray csv = csvOf({patientRow("a")}) + "\"unclosed," + QByteArray(3 << 20, 'x') + "\n";
    const Run run = runOn(csv);
    QCOMPARE(run.summary.exitCode(), 1);
    // The long record counts as row 2, an error row.
    QCOMPARE(run.summary.rows, 2);
    QCOMPARE(run.diagnostics, QStringList{"row 2 (line 3): the row is longer than 1024 KiB"});
    // Under 2000 bytes: the over-long field is not echoed into the output.
    QVERIFY(run.output.size() < 2000);
    QCOMPARE(run.rows.size(), 3);
    // Even the cut record is written with the full column count.
    QCOMPARE(run.rows[2].size(), 13 + batchResultColumns().size());
}

// Rows made on the fly and counted on the way out: the run holds one row at a time.
void TestBatch::streamsManyRows()
{
    // 100000 rows, made one at a time.
    PatientStream input(100000);
    CountingSink output;
    // No diagnostics callback and the default options.
    const BatchSummary summary = runBatch(input, output);
    QCOMPARE(summary.exitCode(), 0);
    QCOMPARE(summary.rows, 100000);
    // 100001 lines: the header and every row.
    QCOMPARE(output.lines, 100001);
    QCOMPARE(output.errorCells, 0);
    // The last row, id 100000, has age 41 and is staged by CKD-EPI 2009.
    QVERIFY(output.lastLine.startsWith("100000,41,"));
    QVERIFY(output.lastLine.contains(",male_under_50,"));
    QVERIFY(output.lastLine.contains(",CKD-EPI 2009,"));
    QVERIFY(output.lastLine.endsWith(",\r")); // no error
}

// ---------------------------------------------------------------- delimiters

namespace {

// The rows of the three-delimiter comparison: computed rows, empty cells,
// staging by CKiD U25, an age with decimals, rounding of three decimals, bad rows.
QList<QByteArray> mixedPatients()
{
    // The error rows are f (creatinine abc) and i (age 0). g's height of 4.5 is optional and only
    // gets a note, and h has three decimals to round.
    return {patientRow("a"),
            patientRow("b", "sex=F age=70"),
            patientRow("c", "afro=1"),
            patientRow("d", "age=11 height=1.20 creatinine=0.90 cystatin_c=1.30"),
            patientRow("e", "creatinine=0"),
            patientRow("f", "creatinine=abc"),
            patientRow("g", "height=4.5"),
            patientRow("h", "age=34.6 creatinine=0.976 albuminuria=1000.99"),
            patientRow("i", "age=0"),
            patientRow("j", "creatinine=0.9 urea=30 albuminuria=10 urine_creatinine=100 calcium=9.5")};
}


QByteArray headerWith(char delimiter)
{
    QByteArray header = Header;
    // Replaces every comma in the copy; Header holds no other commas.
    return header.replace(',', delimiter);
}

} // namespace

// The same patients written with a comma, a semicolon or a tab between fields
// (and a decimal comma with the last two) give the same results: the output
// differs only by its delimiter and its decimal mark.
void TestBatch::sameResultsInEveryDelimiter_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<bool>("keepPoints"); // decimal points in a semicolon or tab file
    QTest::newRow("comma") << ',' << false;
    QTest::newRow("semicolon, decimal comma") << ';' << false;
    QTest::newRow("tab, decimal comma") << '\t' << false;
    QTest::newRow("semicolon, decimal point") << ';' << true;
    QTest::newRow("tab, decimal point") << '\t' << true;
}

void TestBatch::sameResultsInEveryDelimiter()
{
    QFETCH(char, delimiter);
    QFETCH(bool, keepPoints);
    // The comma file is the reference that each other delimiter is compared with.
    const QByteArray commaFile = csvOf(mixedPatients());
    const Run comma = runOn(commaFile);
    QCOMPARE(comma.summary.exitCode(), 1);
    QCOMPARE(comma.summary.errorRows, 2); // g's height of 4.5 is left out, with a note
    const Run other = runWith(withDelimiter(commaFile, delimiter, keepPoints));
    // With Auto the delimiter must have been found in the header.
    QCOMPARE(other.summary.delimiter, delimiter);
    QCOMPARE(other.summary.rows, comma.summary.rows);
    QCOMPARE(other.summary.errorRows, comma.summary.errorRows);
    QCOMPARE(other.rows.size(), comma.rows.size());
    // The header names are the same under every delimiter.
    QCOMPARE(other.rows[0], comma.rows[0]);

    const bool decimalComma = delimiter != ',';
    const int error = comma.column(QStringLiteral("error"));
    for (int r = 1; r < comma.rows.size(); ++r) {
        QCOMPARE(other.rows[r].size(), comma.rows[r].size());
        // Only result columns, from 13 on, are compared, since the input cells differ in their
        // decimal mark.
        for (int c = 13; c < comma.rows[r].size(); ++c) {
            if ((c == error || comma.rows[0][c] == QLatin1String("calculation_notes")) && keepPoints)
                continue; // the message repeats the input's value
            QString expected = comma.rows[r][c];
            // In a semicolon or tab file every point in a result becomes a comma, notes and errors
            // included.
            if (decimalComma)
                expected.replace(QLatin1Char('.'), QLatin1Char(','));
            QVERIFY2(other.rows[r][c] == expected,
                     qPrintable(QStringLiteral("row %1, %2: %3, expected %4")
                                    .arg(r)
                                    .arg(comma.rows[0][c], other.rows[r][c], expected)));
        }
    }
    // Down to the bytes: the comma file's results with the other delimiter
    // and decimal mark, the byte-order mark and line ends as they were.
    if (!keepPoints) {
        // With decimal commas in the input, the whole output equals the comma file's output passed
        // through withDelimiter.
        QCOMPARE(other.output, withDelimiter(comma.output, delimiter));
        QStringList diagnostics = comma.diagnostics;
        // The diagnostics quote input values and limits, so their points become commas too.
        if (decimalComma)
            diagnostics.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        QCOMPARE(other.diagnostics, diagnostics);
    }
    // A decimal comma in the results: 61,95 is the default patient's CKD-EPI.
    QCOMPARE(other.cell(1, "ckd_epi"), decimalComma ? QStringLiteral("61,95") : QStringLiteral("61.95"));
}

void TestBatch::delimiterFoundInTheHeader_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<QString>("id"); // the first column's name in the results
    const QByteArray a = patientRow("a");
    QTest::newRow("comma") << csvOf({a}) << ',' << "id";
    QTest::newRow("semicolon") << withDelimiter(csvOf({a}), ';') << ';' << "id";
    QTest::newRow("tab") << withDelimiter(csvOf({a}), '\t') << '\t' << "id";
    // mid(3) drops "id" and its delimiter, so the first column gets a quoted name holding another
    // delimiter, which must not mislead the detection.
    QTest::newRow("semicolon, a quoted name with a comma")
        << "\"id, local\";" + withDelimiter(csvOf({a}), ';').mid(3) << ';' << "id, local";
    QTest::newRow("comma, a quoted name with a semicolon")
        << "\"id;local\"," + csvOf({a}).mid(3) << ',' << "id;local";
    QTest::newRow("tab, a quoted name with a semicolon and a comma")
        << "\"id;a,b\"\t" + withDelimiter(csvOf({a}), '\t').mid(3) << '\t' << "id;a,b";
    // A quoted name across a CR LF: the header is still one record.
    QTest::newRow("semicolon, a quoted name over two lines")
        << "\"id\r\nlocal\";" + withDelimiter(csvOf({a}), ';').mid(3) << ';' << "id\r\nlocal";
    QTest::newRow("semicolon, byte-order mark and CR LF")
        << "\xEF\xBB\xBF" + withDelimiter(Header + "\r\n" + a + "\r\n", ';') << ';' << "id";
    // A header with no line break and no rows makes a valid empty run, tab-delimited.
    QTest::newRow("tab, header alone without a line break") << headerWith('\t') << '\t' << "id";
    // Names match in any case and with blanks around them; the first name is echoed as written, "
    // ID ".
    QTest::newRow("semicolon, upper case, blanks around the names")
        << " ID ; AGE ;Weight;HEIGHT;creatinine;urea;cystatin_c;albuminuria;urine_creatinine;albumin;calcium;"
           "sex;afro\n" + withDelimiter(a, ';') + "\n"
        << ';' << " ID ";
}

// The delimiter is the one under which the header names every input column,
// found in the header line alone (also when the input comes a few bytes at a
// time, as from a pipe).
void TestBatch::delimiterFoundInTheHeader()
{
    QFETCH(QByteArray, csv);
    QFETCH(char, delimiter);
    QFETCH(QString, id);
    const Run run = runWith(csv);
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.summary.delimiter, delimiter);
    // value() keeps this from failing hard if nothing was parsed.
    QCOMPARE(run.rows.value(0).value(0), id);
    QCOMPARE(run.rows[0].mid(13), batchResultColumns());
    // The header-only case has no row to check.
    if (run.summary.rows > 0)
        QCOMPARE(run.cell(1, "stage"), QStringLiteral("2 A2"));

    // A first chunk of 1 means the header arrives a byte at a time, and the delimiter must still
    // be found.
    TrickleDevice trickle(csv, 1);
    Run trickled;
    QBuffer output(&trickled.output);
    output.open(QIODevice::WriteOnly);
    trickled.summary = runBatch(trickle, output);
    QCOMPARE(trickled.summary.delimiter, delimiter);
    QCOMPARE(trickled.output, run.output);
}

void TestBatch::decimalMarks_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<QString>("creatinine");
    QTest::addColumn<QString>("same");    // a creatinine that gives the same results
    QTest::addColumn<QString>("message"); // else the error
    // Each case gives a delimiter and a creatinine text, and then either an equal creatinine that
    // gives the same results or the error expected.
    QTest::newRow("; decimal comma") << ';' << "0,9" << "0.90" << QString();
    QTest::newRow("; decimal point") << ';' << "0.9" << "0.90" << QString();
    QTest::newRow("; no whole part") << ';' << ",5" << "0.50" << QString();
    QTest::newRow("; sign and blanks") << ';' << "\t+1,45\t" << "1.45" << QString();
    QTest::newRow("; three decimals after a comma") << ';' << "1,454" << "1.45" << QString();
    // 0.976 with a point is accepted as a decimal in a semicolon file, unlike 1.454 below.
    QTest::newRow("; three decimals after 0.") << ';' << "0.976" << "0.98" << QString();
    QTest::newRow("; a whole number") << ';' << "1" << "1.00" << QString();
    QTest::newRow("; quoted decimal comma") << ';' << "\"1,45\"" << "1.45" << QString();
    QTest::newRow("tab decimal comma") << '\t' << "0,9" << "0.90" << QString();
    // In a comma file a point is a decimal point, whatever follows it.
    QTest::newRow(", three decimals after a point") << ',' << "1.454" << "1.45" << QString();
    // A point followed by three digits may be a thousands separator.
    QTest::newRow("; 1.454 is ambiguous")
        << ';' << "1.454" << QString()
        << "ambiguous number (the point may separate thousands; write the decimals after a comma): \"1.454\"";
    QTest::newRow("; 12.345 is ambiguous")
        << ';' << "12.345" << QString()
        << "ambiguous number (the point may separate thousands; write the decimals after a comma): \"12.345\"";
    QTest::newRow("tab 1.454 is ambiguous")
        << '\t' << "1.454" << QString()
        << "ambiguous number (the point may separate thousands; write the decimals after a comma): \"1.454\"";
    // 1234.567 is read as a decimal and is above the creatinine maximum, which a semicolon file
    // writes as 20,99.
    QTest::newRow("; four whole digits are not grouped") << ';' << "1234.567" << QString()
                                                        << "\"1234.567\" is above the maximum 20,99";
    // Thousands separators are refused rather than misread.
    QTest::newRow("; 1.234,5") << ';' << "1.234,5" << QString()
                               << "not a number (write it without a thousands separator): \"1.234,5\"";
    QTest::newRow("; 1,234.5") << ';' << "1,234.5" << QString()
                               << "not a number (write it without a thousands separator): \"1,234.5\"";
    QTest::newRow("; 1.234.567") << ';' << "1.234.567" << QString()
                                 << "not a number (write it without a thousands separator): \"1.234.567\"";
    QTest::newRow("tab 1.234,5") << '\t' << "1.234,5" << QString()
                                 << "not a number (write it without a thousands separator): \"1.234,5\"";
    QTest::newRow("; 12,345.67") << ';' << "12,345.67" << QString()
                                 << "not a number (write it without a thousands separator): \"12,345.67\"";
    // Two marks that are no thousands groups: a plain "not a number".
    QTest::newRow("; 1,2,3") << ';' << "1,2,3" << QString() << "not a number: \"1,2,3\"";
    // Two points in a row match no grouping pattern.
    QTest::newRow("; 1..5") << ';' << "1..5" << QString() << "not a number: \"1..5\"";
    QTest::newRow("; 1.23,4") << ';' << "1.23,4" << QString() << "not a number: \"1.23,4\"";
    QTest::newRow("; exponent") << ';' << "1,5e0" << QString() << "not a number: \"1,5e0\"";
    QTest::newRow("; a word") << ';' << "abc" << QString() << "not a number: \"abc\"";
    // A decimal comma in a comma file must be quoted to stay one field, and even then it is
    // refused.
    QTest::newRow(", decimal comma") << ',' << "\"1,45\"" << QString()
                                     << "not a number (the decimal separator is a point): \"1,45\"";
    // The limit in the message uses the file's decimal mark.
    QTest::newRow("; above the maximum, a decimal comma in the limit")
        << ';' << "21" << QString() << "\"21\" is above the maximum 20,99";
}

void TestBatch::decimalMarks()
{
    QFETCH(char, delimiter);
    QFETCH(QString, creatinine);
    QFETCH(QString, same);
    QFETCH(QString, message);
    // The header and the rows share the delimiter; runWith finds it from the header.
    QByteArray csv = headerWith(delimiter) + '\n';
    csv += patientRowWith(delimiter, "a", "creatinine=" + creatinine) + '\n';
    if (!same.isEmpty())
        csv += patientRowWith(delimiter, "b", "creatinine=" + same) + '\n';
    const Run run = runWith(csv);
    QCOMPARE(run.summary.delimiter, delimiter);
    if (!same.isEmpty()) {
        QCOMPARE(run.summary.exitCode(), 0);
        QCOMPARE(run.rows.size(), 3);
        // Both rows give the same results from column 13 on.
        QCOMPARE(run.rows[1].mid(13), run.rows[2].mid(13));
        return;
    }
    QCOMPARE(run.summary.exitCode(), 1);
    QCOMPARE(run.cell(1, "error"), "creatinine: " + message);
    QCOMPARE(run.diagnostics, QStringList{"row 1 (line 2): creatinine: " + message});
}

// Quoted fields holding the delimiter, quotes or a line break are read and
// written back with the quotes they need under the file's own delimiter.
void TestBatch::quotedDelimiters()
{
    // A quoted id with a semicolon, a note with a semicolon and doubled quotes, an unquoted id
    // with a comma, and a note with an LF inside quotes.
    const QByteArray csv = headerWith(';') + ";note\n"
                           "\"Smith; John\";35;75;1,75;\"1,45\";40;0,98;45;145;4;9;M;0;\"a;b \"\"c\"\"\"\n"
                           "Smith, Jane;35;75;1,75;1,45;40;0,98;45;145;4;9;F;0;\"two\nlines\"\n";
    const Run run = runWith(csv);
    QCOMPARE(run.summary.exitCode(), 0);
    QCOMPARE(run.summary.delimiter, ';');
    QCOMPARE(run.cell(1, "id"), QStringLiteral("Smith; John"));
    QCOMPARE(run.cell(1, "note"), QStringLiteral("a;b \"c\""));
    // Results use the decimal comma of a semicolon file.
    QCOMPARE(run.cell(1, "ckd_epi"), QStringLiteral("61,95"));
    QCOMPARE(run.cell(2, "id"), QStringLiteral("Smith, Jane"));
    QCOMPARE(run.cell(2, "note"), QStringLiteral("two\nlines"));
    QCOMPARE(run.cell(2, "stage"), QStringLiteral("3a A2"));
    // A comma needs no quotes in a semicolon file; a semicolon does.
    QVERIFY(run.output.contains("\n\"Smith; John\";35;75;1,75;1,45;40;"));
    QVERIFY(run.output.contains(";0;\"a;b \"\"c\"\"\";24,49;"));
    QVERIFY(run.output.contains("\nSmith, Jane;35;"));

    // A tab file whose quoted id holds a tab.
    const QByteArray tabs = headerWith('\t') + "\n\"a\tb\"\t35\t75\t1,75\t1,45\t40\t0,98\t45\t145\t4\t9\tM\t0\n";
    const Run tabbed = runWith(tabs);
    QCOMPARE(tabbed.summary.exitCode(), 0);
    QCOMPARE(tabbed.cell(1, "id"), QStringLiteral("a\tb"));
    // The tab in the id brings back its quotes in the output.
    QVERIFY(tabbed.output.contains("\n\"a\tb\"\t35\t"));
}

// --delimiter: a chosen delimiter is the only one tried.
void TestBatch::chosenDelimiter()
{
    const QByteArray semicolons = withDelimiter(csvOf({patientRow("a")}), ';');
    // Choosing the semicolon gives the same output as Auto.
    const Run chosen = runWith(semicolons, BatchDelimiter::Semicolon);
    QCOMPARE(chosen.summary.exitCode(), 0);
    QCOMPARE(chosen.output, runWith(semicolons).output);

    const QString none = QStringLiteral("the header names none of the required columns (age, weight, height, "
                                        "creatinine, urea, cystatin_c, albuminuria, urine_creatinine, albumin, "
                                        "calcium, sex, afro) with %1 between its fields");
    // A comma chosen for a semicolon file makes the header one column, so no required column is
    // found and the run stops before writing.
    const Run commas = runWith(semicolons, BatchDelimiter::Comma);
    QCOMPARE(commas.summary.exitCode(), 2);
    QCOMPARE(commas.summary.fatalMessage, none.arg("commas"));
    QVERIFY(commas.output.isEmpty());
    const Run tabs = runWith(csvOf({patientRow("a")}), BatchDelimiter::Tab);
    QCOMPARE(tabs.summary.fatalMessage, none.arg("tabs"));

    // A comma chosen for a comma file, and a tab for a tab file, as found.
    const QByteArray commaFile = csvOf({patientRow("a"), patientRow("b", "urea=x")});
    // Choosing the delimiter the file already uses changes nothing, bad row included.
    QCOMPARE(runWith(commaFile, BatchDelimiter::Comma).output, runOn(commaFile).output);
    const QByteArray tabFile = withDelimiter(commaFile, '\t');
    QCOMPARE(runWith(tabFile, BatchDelimiter::Tab).output, runWith(tabFile).output);
    // With a semicolon chosen, the numbers of a comma file's header line are
    // never read: the header is one unknown column.
    QCOMPARE(runWith(commaFile, BatchDelimiter::Semicolon).summary.fatalMessage, none.arg("semicolons"));
}

void TestBatch::headerWithNoRequiredColumn()
{
    // Neither a comma, a semicolon nor a tab yields a required column, so the message names all
    // three.
    const QByteArray csv = "name;year\nAna;1970\n";
    const Run run = runWith(csv);
    QCOMPARE(run.summary.exitCode(), 2);
    QCOMPARE(run.summary.fatalMessage,
             QStringLiteral("the header names none of the required columns (age, weight, height, creatinine, urea, "
                            "cystatin_c, albuminuria, urine_creatinine, albumin, calcium, sex, afro) with commas, "
                            "semicolons or tabs between its fields"));
    // The Spanish message keeps the English column names.
    const Run spanish = runWith(csv, BatchDelimiter::Auto, true);
    QCOMPARE(spanish.summary.fatalMessage,
             QStringLiteral("la cabecera no nombra ninguna de las columnas necesarias (age, weight, height, "
                            "creatinine, urea, cystatin_c, albuminuria, urine_creatinine, albumin, calcium, sex, "
                            "afro) con comas, puntos y coma o tabuladores entre sus campos"));
    // Some of them under the best delimiter: the usual list of what lacks.
    const Run some = runWith("id;age;weight;sex\n1;35;75;M\n");
    // The semicolon wins because it names some required columns; the usual list of missing ones
    // follows.
    QCOMPARE(some.summary.delimiter, ';');
    QVERIFY2(some.summary.fatalMessage.startsWith("the header lacks the columns \"height\", \"creatinine\""),
             qPrintable(some.summary.fatalMessage));
}

// A header of more than BatchColumnLimit columns is refused before anything
// is written: short rows under a huge header would each be padded out to it.
void TestBatch::columnLimit()
{
    // The limit itself is pinned, so the counts below stay right.
    QCOMPARE(BatchColumnLimit, 1000);
    // headerOf(n) has n columns: the 13 of Header plus x13 to x(n - 1).
    auto headerOf = [](int columns) {
        QByteArray header = Header;
        for (int i = 13; i < columns; ++i)
            header += ",x" + QByteArray::number(i);
        return header;
    };
    // At the limit, a 13-field row padded with 987 commas to 1000 fields is computed, and a
    // one-field row is an error row, so the exit code is 1.
    const Run atLimit = runOn(headerOf(1000) + "\n" + patientRow("a") + QByteArray(987, ',') + "\nx\n");
    QCOMPARE(atLimit.summary.exitCode(), 1);
    QCOMPARE(atLimit.rows.size(), 3);
    QCOMPARE(atLimit.rows[0].size(), 1000 + batchResultColumns().size());
    QCOMPARE(atLimit.cell(1, "stage"), QStringLiteral("2 A2"));
    QCOMPARE(atLimit.cell(2, "error"), QStringLiteral("the row has 1 field, the header 1000"));

    // One column more is refused outright.
    const Run above = runOn(headerOf(1001) + "\n" + patientRow("a") + "\n");
    QCOMPARE(above.summary.exitCode(), 2);
    QCOMPARE(above.summary.fatalMessage, QStringLiteral("the header has 1001 columns; at most 1000 are allowed"));
    QVERIFY(above.output.isEmpty());

    // The blow-up this guards against: 80,000 columns and short rows, some 570 KB
    // that wrote 400 MB. Now nothing is written.
    QByteArray huge = headerOf(80000) + "\n";
    // 5000 one-field rows under the huge header.
    for (int i = 0; i < 5000; ++i)
        huge += "x\n";
    const Run blowUp = runOn(huge);
    QCOMPARE(blowUp.summary.exitCode(), 2);
    QCOMPARE(blowUp.summary.fatalMessage, QStringLiteral("the header has 80000 columns; at most 1000 are allowed"));
    QCOMPARE(blowUp.output.size(), 0);
    // The same refusal in Spanish.
    QCOMPARE(runWith(huge, BatchDelimiter::Auto, true).summary.fatalMessage,
             QStringLiteral("la cabecera tiene 80000 columnas; se admiten 1000 como máximo"));
}

void TestBatch::resultColumnNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // empty: the column is accepted
    // Result names are refused in any case and after trimming blanks; the message shows the
    // trimmed name in its own case.
    QTest::newRow("bmi") << "bmi" << "bmi";
    QTest::newRow("BMI") << "BMI" << "BMI";
    QTest::newRow("stage, with blanks") << " stage " << "stage";
    QTest::newRow("error") << "error" << "error";
    QTest::newRow("ckd_epi_2021") << "ckd_epi_2021" << "ckd_epi_2021";
    QTest::newRow("staging_equation") << "Staging_Equation" << "Staging_Equation";
    // A name that only contains a result name is allowed.
    QTest::newRow("bmi_before is another name") << "bmi_before" << QString();
    QTest::newRow("errors is another name") << "errors" << QString();
}

// An input column named as a result column would give the results two
// columns of that name.
void TestBatch::resultColumnNamesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The header gains the tested name as a 14th column, and the row gains an x under it.
    const Run run = runOn(Header + "," + name.toUtf8() + "\n" + patientRow("a") + ",x\n");
    if (shown.isEmpty()) {
        QCOMPARE(run.summary.exitCode(), 0);
        return;
    }
    QCOMPARE(run.summary.exitCode(), 2);
    QCOMPARE(run.summary.fatalMessage,
             "the input has a column \"" + shown + "\", the name of a results column; rename or remove it");
    QVERIFY(run.output.isEmpty());
    // A header alone: the refusal comes from the header check.
    const Run spanish = runWith(Header + "," + name.toUtf8() + "\n", BatchDelimiter::Auto, true);
    QCOMPARE(spanish.summary.fatalMessage, "la entrada tiene una columna \"" + shown
                                               + "\", nombre de una columna de los resultados; cámbiele el "
                                                 "nombre o quítela");
}

void TestBatch::numbersTooSmallOrLarge_data()
{
    QTest::addColumn<char>("delimiter");
    QTest::addColumn<QString>("creatinine");
    QTest::addColumn<QString>("message"); // empty: taken as 0
    // 400 zeros put 0.000...1 far below the smallest positive double, so it cannot be represented.
    const QString zeros(400, QLatin1Char('0'));
    QTest::newRow("too small") << ',' << "0." + zeros + "1"
                               << "\"0.0000000000000000000000...\" is too small a number to represent";
    QTest::newRow("too small, negative") << ',' << "-0." + zeros + "1"
                                         << "\"-0.000000000000000000000...\" is too small a number to represent";
    QTest::newRow("too small, decimal comma") << ';' << "0," + zeros + "1"
                                              << "\"0,0000000000000000000000...\" is too small a number to represent";
    // A 1 followed by 400 zeros overflows a double; it is still reported as above the maximum,
    // with the text cut to 24 characters.
    QTest::newRow("too large") << ',' << "1" + zeros
                               << "\"" + ("1" + zeros).left(24) + "...\" is above the maximum 20.99";
    QTest::newRow("too large, negative") << ',' << "-1" + zeros
                                         << "\"" + ("-1" + zeros).left(24) + "...\" is below the minimum 0";
    // 300 zeros give 1e-301, still a double, which counts as 0 to two decimals.
    QTest::newRow("small but a double") << ',' << "0." + QString(300, QLatin1Char('0')) + "1" << QString();
    // All zeros is 0, with no error.
    QTest::newRow("zeros") << ',' << "0." + zeros << QString();
}

// A number too close to 0 for a double is not "above the maximum".
void TestBatch::numbersTooSmallOrLarge()
{
    QFETCH(char, delimiter);
    QFETCH(QString, creatinine);
    QFETCH(QString, message);
    QByteArray csv = headerWith(delimiter) + '\n';
    csv += patientRowWith(delimiter, "a", "creatinine=" + creatinine) + '\n';
    // A second row with creatinine 0 is the reference for the values taken as 0.
    csv += patientRowWith(delimiter, "b", "creatinine=0") + '\n';
    const Run run = runWith(csv);
    if (message.isEmpty()) {
        QCOMPARE(run.summary.exitCode(), 0);
        QCOMPARE(run.rows[1].mid(13), run.rows[2].mid(13));
        return;
    }
    QCOMPARE(run.cell(1, "error"), "creatinine: " + message);
    QCOMPARE(run.diagnostics, QStringList{"row 1 (line 2): creatinine: " + message});
    // The Spanish diagnostic is the same message with the Spanish phrases.
    QCOMPARE(runWith(csv, BatchDelimiter::Auto, true).diagnostics.value(0),
             "fila 1 (línea 2): creatinine: "
                 + QString(message)
                       .replace(QStringLiteral(" is too small a number to represent"),
                                QStringLiteral(" es un número demasiado pequeño para representarlo"))
                       .replace(QStringLiteral(" is above the maximum "), QStringLiteral(" supera el máximo "))
                       .replace(QStringLiteral(" is below the minimum "), QStringLiteral(" es menor que el mínimo ")));
}

// Control characters of the file reach neither the terminal nor the error
// column as they are: escape sequences could move the cursor, recolour or
// retitle the terminal of whoever reads the messages.
void TestBatch::controlCharactersEscaped()
{
    const QByteArray csv = Header + ",no\x1bte\n" + patientRow("a", "sex=M\x1b[2J") + ",x\n"
                           + patientRow("b", "creatinine=7\a") + ",x\n"
                           + patientRow("c", "creatinine=\xC2\x9B" "31m") + ",x\n"
                           + patientRow("d", "creatinine=\"4\t0\" age=\"9\r\n0\"") + ",x\n"
                           + patientRow("e") + ",a\"b\n";
    const Run run = runOn(csv);
    QCOMPARE(run.summary.errorRows, 5);
    const QStringList expected = {
        "row 1 (line 2): sex: must be M or F: \"M\\x1b[2J\"",
        "row 2 (line 3): creatinine: not a number: \"7\\x07\"",
        "row 3 (line 4): creatinine: not a number: \"\\u009b31m\"",
        "row 4 (line 5): age: not a number: \"9\\r\\n0\"; creatinine: not a number: \"4\\t0\"",
        "row 5 (line 7): no\\x1bte: a quote inside a field that does not start with one",
    };
    QCOMPARE(run.diagnostics, expected);
    // The error column holds the same escaped text as the diagnostic.
    for (int r = 1; r <= 5; ++r)
        QCOMPARE("row " + QString::number(r) + " (line " + QString::number(r == 5 ? 7 : r + 1)
                     + "): " + run.cell(r, "error"),
                 expected[r - 1]);
    // No diagnostic holds a character below 0x20 or in 0x7F to 0x9F.
    for (const QString &line : run.diagnostics) {
        for (const QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(line));
    }
    // The input cells themselves are data and pass through as they were.
    QCOMPARE(run.cell(1, "sex"), QStringLiteral("M\x1b[2J"));
}

// Messages in Spanish, results in English: the same input gives the same
// results file in every language.
void TestBatch::spanishMessagesEnglishResults()
{
    // One good row and six rows that fail in different ways.
    const QByteArray csv = csvOf({patientRow("a"), patientRow("b", "creatinine=abc"), patientRow("c", "sex=X"),
                                  QByteArray("x,35,75,1.75,1.45,40,0.98,45,145,4,9,M"), patientRow("d", "age=0"),
                                  patientRow("e", "creatinine= age=121"), patientRow("f", "afro=maybe")});
    const Run english = runWith(csv);
    const Run spanish = runWith(csv, BatchDelimiter::Auto, true);
    // The results file is the same byte for byte; only the diagnostics change language.
    QCOMPARE(spanish.output, english.output);
    QCOMPARE(spanish.summary.errorRows, 6);
    // The error cell stays in English.
    QCOMPARE(spanish.cell(2, "error"), QStringLiteral("creatinine: not a number: \"abc\""));
    QCOMPARE(spanish.diagnostics,
             (QStringList{
                 "fila 2 (línea 3): creatinine: no es un número: \"abc\"",
                 "fila 3 (línea 4): sex: debe ser M o F: \"X\"",
                 "fila 4 (línea 5): la fila tiene 12 campos y la cabecera 13",
                 "fila 5 (línea 6): age: debe ser mayor que 0 para la comprobación del cribado",
                 "fila 6 (línea 7): age: \"121\" supera el máximo 120; creatinine: falta el valor",
                 "fila 7 (línea 8): afro: debe ser 0 o 1, yes o no, true o false: \"maybe\"",
             }));

    struct Case
    {
        QByteArray csv;
        QString message;
    };
    QByteArray withoutUrea = Header;
    withoutUrea.replace(",urea,", ",ureas,");
    // The header as UTF-16: each byte followed by a zero byte, behind the two-byte mark.
    QByteArray utf16 = "\xFF\xFE";
    for (const char c : Header)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // Each header failure in Spanish, the UTF-16 input among them.
    const QList<Case> fatal = {
        {withoutUrea + "\n", "a la cabecera le falta la columna \"urea\""},
        {"id,age,weight\n", "a la cabecera le faltan las columnas \"height\", \"creatinine\", \"urea\", "
                            "\"cystatin_c\", \"albuminuria\", \"urine_creatinine\", \"albumin\", \"calcium\", "
                            "\"sex\", \"afro\""},
        {Header + ",AGE\n", "la cabecera nombra dos veces la columna \"age\""},
        {QByteArray(), "el archivo está vacío: no hay fila de cabecera"},
        {"i\"d" + Header.mid(2) + "\n", "la fila de cabecera tiene una comilla mal colocada o sin cerrar"},
        {utf16, "no se puede leer la entrada: el archivo está codificado en UTF-16, que no se admite; guárdelo "
                "como UTF-8 (\"CSV UTF-8\")"},
    };
    for (const Case &c : fatal) {
        const Run run = runWith(c.csv, BatchDelimiter::Auto, true);
        QCOMPARE(run.summary.exitCode(), 2);
        QCOMPARE(run.summary.fatalMessage, c.message);
    }
}

// The progress hook sees the rows go up and the bytes taken, never more than
// the input holds.
void TestBatch::progressReported()
{
    // 1000 default rows.
    QList<QByteArray> rows;
    for (int i = 0; i < 1000; ++i)
        rows << patientRow(QString::number(i));
    const QByteArray csv = csvOf(rows);
    // Once from an in-memory buffer, and once trickled 7, 1, 2, ... bytes at a time.
    for (const bool trickle : {false, true}) {
        QList<QPair<qint64, qint64>> calls;
        BatchOptions options;
        // Each call records the rows done and the bytes taken so far.
        options.progress = [&calls](qint64 done, qint64 bytes) { calls.append({done, bytes}); };
        QBuffer whole;
        whole.setData(csv);
        whole.open(QIODevice::ReadOnly);
        TrickleDevice slow(csv, 7);
        QIODevice &input = trickle ? static_cast<QIODevice &>(slow) : whole;
        QByteArray out;
        QBuffer output(&out);
        output.open(QIODevice::WriteOnly);
        // An empty diagnostics callback.
        const BatchSummary summary = runBatch(input, output, {}, options);
        QCOMPARE(summary.rows, 1000);
        // At least three calls for 1000 rows.
        QVERIFY(calls.size() >= 3);
        for (int i = 0; i < calls.size(); ++i) {
            // Never more rows than the file holds or more bytes than its size, and neither count
            // ever goes down.
            QVERIFY(calls[i].first <= 1000 && calls[i].second <= csv.size());
            if (i > 0)
                QVERIFY(calls[i].first >= calls[i - 1].first && calls[i].second >= calls[i - 1].second);
        }
        if (!trickle) // every 256 rows
            QCOMPARE(calls.first().first, 256);
        // Reporting progress does not change the output.
        QCOMPARE(out, runOn(csv).output);
    }
}

// --units si: the same columns read and written in SI. The example patient
// typed in SI as the calculator's SI fields hold it (reference_values.py,
// print_si): creatinine 128 umol/L, urea 6.7 mmol/L, urine creatinine 12.82
// mmol/L, albumin 40 g/L, calcium 2.25 mmol/L.
void TestBatch::siUnitsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("ckdEpi");
    QTest::addColumn<QString>("mdrd6");
    QTest::addColumn<QString>("acr");
    QTest::addColumn<QString>("calcium");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("error");
    // 128 umol/L is 1.45 × 88.4 = 128.18 held as 128, so CKD-EPI is 62.05 and not 61.95. The ratio
    // in mg/mmol is 45 / 12.82 = 3.51.
    QTest::newRow("example in SI") << QByteArray("35,75,1.75,128,6.7,0.98,45,12.82,40,2.25,M,0") << true << "62.05"
                                   << "59.29" << "3.51" << "2.25" << "2 A2" << "1" << QString();
    // 6.74 mmol/L is held as the field holds it, 6.7.
    QTest::newRow("urea rounded to one decimal")
        << QByteArray("35,75,1.75,128,6.74,0.98,45,12.82,40,2.25,M,0") << true << "62.05" << "59.29" << "3.51" << "2.25"
        << "2 A2" << "1" << QString();
    // The conventional run of the example: 31.03 mg/g, 9 mg/dL.
    QTest::newRow("example, conventional") << QByteArray("35,75,1.75,1.45,40,0.98,45,145,4,9,M,0") << false
                                           << "61.95" << "59.27" << "31.03" << "9.00" << "2 A2" << "1" << QString();
    // A ratio of 28 mg/g: albuminuria 28, urine creatinine 100 mg/dL = 8.84 mmol/L;
    // 28 / 8.84 = 3.17 mg/mmol is A2 and raises the alert in SI, A1 without it in conventional units.
    QTest::newRow("28 mg/g in SI") << QByteArray("35,75,1.75,128,6.7,0.98,28,8.84,40,2.25,M,0") << true << "62.05"
                                   << "59.29" << "3.17" << "2.25" << "2 A2" << "1" << QString();
    // Conventional units: 28 / 100 × 100 = 28.00 mg/g, below 30, so A1 without the alert.
    QTest::newRow("28 mg/g, conventional") << QByteArray("35,75,1.75,1.45,40,0.98,28,100,4,9,M,0") << false
                                           << "61.95" << "59.27" << "28.00" << "9.00" << "2 A1" << "0" << QString();
    // Creatinine is required, so a value out of range makes an error row with no results and no
    // stage.
    QTest::newRow("creatinine above 1800 umol/L")
        << QByteArray("35,75,1.75,1801,6.7,0.98,45,12.82,40,2.25,M,0") << true << "" << "" << "" << "" << "" << ""
        << "creatinine: \"1801\" is above the maximum 1800";
    // An optional value out of range is left out: no MDRD-6, the rest as in the example.
    QTest::newRow("urea above 83.9 mmol/L")
        << QByteArray("35,75,1.75,128,84,0.98,45,12.82,40,2.25,M,0") << true << "62.05" << "" << "3.51" << "2.25"
        << "2 A2" << "1" << QString();
}

void TestBatch::siUnitsRoundTrip()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, si);
    QFETCH(QString, ckdEpi);
    QFETCH(QString, mdrd6);
    QFETCH(QString, acr);
    QFETCH(QString, calcium);
    QFETCH(QString, stage);
    QFETCH(QString, alert);
    QFETCH(QString, error);
    BatchOptions options;
    options.units = si ? UnitSystem::Si : UnitSystem::Conventional;
    // The header has no id, so there are twelve input columns and the results start at column 12.
    const Run run = runWith("age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,"
                            "calcium,sex,afro\n" + row + "\n", options);
    QCOMPARE(run.rows.size(), 2);
    QCOMPARE(run.cell(1, QStringLiteral("error")), error);
    // The input cells come back as given.
    QCOMPARE(run.rows[1].mid(0, 12).join(QLatin1Char(',')).toUtf8(), row);
    QCOMPARE(run.cell(1, QStringLiteral("ckd_epi")), ckdEpi);
    QCOMPARE(run.cell(1, QStringLiteral("mdrd6")), mdrd6);
    QCOMPARE(run.cell(1, QStringLiteral("acr")), acr);
    QCOMPARE(run.cell(1, QStringLiteral("corrected_calcium")), calcium);
    // Stage and alert are checked only for rows that were computed.
    if (error.isEmpty()) {
        QCOMPARE(run.cell(1, QStringLiteral("stage")), stage);
        QCOMPARE(run.cell(1, QStringLiteral("albuminuria_alert")), alert);
    }
}

// A test main that creates no GUI application.
QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
