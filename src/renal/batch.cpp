/*
 * Reads a CSV of patient inputs, checks each row, runs the renal calculation and writes a CSV that
 * repeats every input cell and appends the result columns and an error column. runBatch reads the
 * header, then RowScreener maps the twelve input names to header positions, ignoring case and
 * surrounding blanks, and writes the output header. Each non-blank row is then screened: CSV
 * faults and the field count first, then numbers, sex and origin, with every problem gathered into
 * one error string. A row with errors gets empty result cells, its error text and a diagnostic
 * call. An unusable header or a read or write failure ends the run with summary.fatal set.
 */
#include "renal/batch.h"

#include "renal/batchcsv.h"
#include "renal/dataentry.h"
#include "renal/renalcore.h"
#include "renal/renalformat.h"

#include <QIODevice>

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>

namespace renal {

namespace {

// Input columns: the ten fields E01..E10 in field order, then sex and origin.
constexpr int SexColumn = 10;
constexpr int AfroColumn = 11;
// Index c below 10 is input field c + 1 (readNumberField relies on this), so the first ten names
// must stay in field order.
constexpr int InputColumnCount = 12;
const char *const InputNames[InputColumnCount] = {
    "age",     "weight",           "height",  "creatinine", "urea", "cystatin_c",
    "albuminuria", "urine_creatinine", "albumin", "calcium",  "sex",  "afro",
};

// Result columns and the result field (S01..S12) each one shows.
constexpr int NumberColumnCount = 12;
// Paired by index with NumberField: column 1, body_surface, shows result.field(3).
const char *const NumberNames[NumberColumnCount] = {
    "bmi",     "body_surface", "cockcroft_gault", "cockcroft_gault_bsa", "mdrd4",       "mdrd4_idms",
    "mdrd6",   "ckd_epi",      "ckd_epi_cr_cys",  "ckd_epi_cys",         "acr",         "corrected_calcium",
};
// (ckd_epi is always the CKD-EPI 2009 value, whichever equation stages.)
const int NumberField[NumberColumnCount] = {1, 3, 5, 2, 4, 7, 6, 8, 10, 11, 9, 12};
// screenRow fills this column from result.ckdEpi2009 instead of its NumberField entry.
constexpr int CkdEpiColumn = 7;
// Must match the order screenRow writes after the number columns: stage, the two alerts, the path,
// the four eGFR values and the staging equation from writeEquations, then the error text.
const char *const TrailingNames[] = {"stage", "egfr_alert", "albuminuria_alert", "flowchart_path",
                                     "ckd_epi_2021", "ckd_epi_2021_cr_cys", "ckid_u25_cr", "ckid_u25_cys",
                                     "staging_equation", "error"};
// The further eGFR columns after flowchart_path.
constexpr int EquationColumnCount = 5;

constexpr std::size_t EchoLimit = 24; // bytes of a bad value repeated in a message

// Only spaces and tabs count as blanks; a carriage return or other whitespace stays part of the
// value.
std::string_view trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Only the text is lowered, so `word` must be written in lower case; "AGE" matches "age", but "ag"
// and "ages" do not, because both strings must end together.
bool equalsIgnoringCase(std::string_view text, const char *word)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (word[i] == '\0' || lower(text[i]) != word[i])
            return false;
    }
    return word[i] == '\0';
}

// A bad value, quoted for a message; long values are cut at a character boundary.
std::string echo(std::string_view text)
{
    std::string out = "\"";
    if (text.size() <= EchoLimit) {
        out.append(text.data(), text.size());
    } else {
        std::size_t cut = EchoLimit;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls before the start of
        // a character; if byte 24 is the second byte of a two-byte character, cut becomes 23.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(text.data(), cut);
        out += "...";
    }
    out += '"';
    return out;
}

// A whole number, optionally with a point and decimals; no exponent, no grouping.
struct NumberText
{
    bool ok = false;
    int decimals = 0;
    double value = 0;
    bool outOfRange = false; // too large for a double
};

// Accepts an optional sign, digits and an optional point with decimals; ".5" and "5." both count,
// since `digits` counts decimals too, while "-" alone or "." alone do not.
NumberText readPlainNumber(std::string_view text)
{
    NumberText n;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    std::size_t digits = 0;
    std::uint64_t mantissa = 0; // all the digits, while they fit
    auto digit = [&](char c) {
        if (digits < 18)
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
        ++digits;
    };
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        digit(text[i++]);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digit(text[i++]);
            ++n.decimals;
        }
    }
    // Stops at the first other character, so "1e3", "1,5" and "12 kg" are refused here.
    if (digits == 0 || i != text.size())
        return n;
    n.ok = true;
    // Fast path example: "12.34" gives mantissa 1234 and decimals 2, so 1234 / 100.
    if (digits <= 15 && n.decimals <= 2) {
        // The digits and the division by 10 or 100 are exact, and the
        // division rounds to the nearest double as reading the text does.
        static const double Scale[3] = {1.0, 10.0, 100.0};
        const double value = double(mantissa) / Scale[n.decimals];
        n.value = negative ? -value : value;
        return n;
    }
    const char *begin = text.data() + digitsStart;
    const char *end = text.data() + text.size();
    double value = 0;
    const auto r = std::from_chars(begin, end, value, std::chars_format::fixed);
    // ok stays true and the value becomes a signed infinity, so readNumberField reports it as
    // above the maximum instead of as not a number.
    if (r.ec == std::errc::result_out_of_range) {
        n.outOfRange = true;
        n.value = negative ? -HUGE_VAL : HUGE_VAL;
        return n;
    }
    if (r.ec != std::errc() || r.ptr != end) {
        n.ok = false;
        return n;
    }
    n.value = negative ? -value : value;
    return n;
}

// The age is whole years; other fields take two decimals, so a whole maximum of 300 is shown as
// "300.99".
std::string limitText(int field)
{
    const int whole = inputField(field).wholeMaximum;
    return field == 1 ? std::to_string(whole) : std::to_string(whole) + ".99";
}

// Holds the reader and writer by reference and works on the reader's current record. readHeader
// must run first, because it fills m_header and m_column, which writeHeader and screenRow use.
class RowScreener
{
public:
    RowScreener(CsvReader &reader, CsvWriter &writer, const BatchDiagnostic &diagnostic, AdultEquation adult)
        : m_reader(reader), m_writer(writer), m_diagnostic(diagnostic), m_adult(adult)
    {
    }

    // The header row: false (and message set) when it cannot be used.
    bool readHeader(QString &message);
    void writeHeader();
    // One data row; false when it went into the error column.
    bool screenRow(qint64 row);

private:
    void addError(const char *column, const std::string &message);
    bool readNumberField(int column, double &value);
    bool readSex(Sex &sex);
    bool readAfro(bool &afro);
    void writeInputCells();
    void writeEmptyResults(bool withStage);
    void writeEquations(const RenalResult &result);
    void report(qint64 row);

    CsvReader &m_reader;
    CsvWriter &m_writer;
    const BatchDiagnostic &m_diagnostic;
    const AdultEquation m_adult;
    std::vector<std::string> m_header;
    // Header position of each input column, or -1 while not found.
    std::array<int, InputColumnCount> m_column{};
    // The current row's messages, cleared at the start of each screenRow.
    std::string m_errors;
};

bool RowScreener::readHeader(QString &message)
{
    if (m_reader.problem() == CsvReader::Problem::TooLong) {
        message = QStringLiteral("the header row is too long");
        return false;
    }
    if (m_reader.problem() != CsvReader::Problem::None) {
        message = QStringLiteral("the header row has a misplaced or unclosed quote");
        return false;
    }
    // -1 marks a column not yet seen, which the duplicate check and the missing list rely on.
    m_column.fill(-1);
    for (int i = 0; i < m_reader.size(); ++i) {
        const std::string_view text = m_reader.field(i);
        // Every header cell is kept as written, untrimmed, so the output header repeats it
        // exactly; cells naming no input column are kept as well.
        m_header.emplace_back(text);
        const std::string_view name = trimmed(text);
        for (int c = 0; c < InputColumnCount; ++c) {
            if (!equalsIgnoringCase(name, InputNames[c]))
                continue;
            if (m_column[c] >= 0) {
                message = QStringLiteral("the header names the column \"%1\" twice")
                              .arg(QLatin1String(InputNames[c]));
                return false;
            }
            m_column[c] = i;
        }
    }
    QStringList missing;
    for (int c = 0; c < InputColumnCount; ++c) {
        if (m_column[c] < 0)
            missing << QLatin1Char('"') + QLatin1String(InputNames[c]) + QLatin1Char('"');
    }
    if (!missing.isEmpty()) {
        message = (missing.size() == 1 ? QStringLiteral("the header lacks the column %1")
                                       : QStringLiteral("the header lacks the columns %1"))
                      .arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

void RowScreener::writeHeader()
{
    // An input that began with a byte order mark gets one in the output too.
    if (m_reader.hadByteOrderMark())
        m_writer.raw("\xEF\xBB\xBF");
    for (const std::string &name : m_header)
        m_writer.field(name);
    for (const char *name : NumberNames)
        m_writer.plainField(name);
    for (const char *name : TrailingNames)
        m_writer.plainField(name);
    m_writer.endRecord();
}

// Messages join with "; ", each prefixed by its column, e.g. "age: missing value; sex: must be M
// or F: \"x\"".
void RowScreener::addError(const char *column, const std::string &message)
{
    if (!m_errors.empty())
        m_errors += "; ";
    if (column) {
        m_errors += column;
        m_errors += ": ";
    }
    m_errors += message;
}

// `column` is an input index from 0 to 9. Values with more precision than the field holds are
// rounded first (age to whole years, others to two decimals) and then checked against 0 and the
// field's maximum.
bool RowScreener::readNumberField(int column, double &value)
{
    const int field = column + 1;
    const char *name = InputNames[column];
    const std::string_view text = trimmed(m_reader.field(m_column[column]));
    if (text.empty()) {
        addError(name, "missing value");
        return false;
    }
    const NumberText number = readPlainNumber(text);
    if (!number.ok) {
        if (text.find(',') != std::string_view::npos)
            addError(name, "not a number (the decimal separator is a point): " + echo(text));
        else
            addError(name, "not a number: " + echo(text));
        return false;
    }
    // The field holds whole years for the age and two decimals otherwise.
    double v = number.value;
    if (field == 1 && number.decimals > 0)
        v = shownWhole(v);
    else if (field != 1 && number.decimals > 2)
        v = shownTwoDecimals(v);
    // "-0" reads as negative zero, which is not below 0, so it passes as zero.
    if (v < 0) {
        addError(name, echo(text) + " is below the minimum 0");
        return false;
    }
    // v holds whole years or hundredths, so half a unit above the largest
    // value the field holds tells the values apart.
    const InputField &limits = inputField(field);
    // With a whole maximum of 300, 300.99 gives 30099, within 30099.5, while 301.00 gives 30100
    // and is above.
    const bool above = number.outOfRange
                       || (field == 1 ? v > limits.wholeMaximum + 0.5
                                      : v * 100.0 > limits.wholeMaximum * 100.0 + 99.5);
    if (above) {
        addError(name, echo(text) + " is above the maximum " + limitText(field));
        return false;
    }
    value = v;
    return true;
}

bool RowScreener::readSex(Sex &sex)
{
    const std::string_view text = trimmed(m_reader.field(m_column[SexColumn]));
    if (text.empty()) {
        addError(InputNames[SexColumn], "missing value");
        return false;
    }
    // Only the single letters count; "male" or "female" is refused.
    if (equalsIgnoringCase(text, "m")) {
        sex = Sex::Male;
        return true;
    }
    if (equalsIgnoringCase(text, "f")) {
        sex = Sex::Female;
        return true;
    }
    addError(InputNames[SexColumn], "must be M or F: " + echo(text));
    return false;
}

bool RowScreener::readAfro(bool &afro)
{
    const std::string_view text = trimmed(m_reader.field(m_column[AfroColumn]));
    if (text.empty()) {
        addError(InputNames[AfroColumn], "missing value");
        return false;
    }
    // Case is ignored, so "YES" and "True" are read as well.
    for (const char *yes : {"1", "yes", "true"}) {
        if (equalsIgnoringCase(text, yes)) {
            afro = true;
            return true;
        }
    }
    for (const char *no : {"0", "no", "false"}) {
        if (equalsIgnoringCase(text, no)) {
            afro = false;
            return true;
        }
    }
    addError(InputNames[AfroColumn], "must be 0 or 1, yes or no, true or false: " + echo(text));
    return false;
}

// The input cells, as many as the header names: a short row is padded with
// empty cells and a long one cut, so that every column keeps its heading.
void RowScreener::writeInputCells()
{
    const int count = static_cast<int>(m_header.size());
    for (int i = 0; i < count; ++i)
        m_writer.field(m_reader.field(i)); // empty past the row's end
}

// 12 number cells, the stage when asked, three alert and path cells and five equation cells; with
// the error cell after it, 22 cells match the 12 NumberNames and 10 TrailingNames.
void RowScreener::writeEmptyResults(bool withStage)
{
    for (int i = 0; i < NumberColumnCount; ++i)
        m_writer.plainField({});
    if (withStage)
        m_writer.plainField({});
    m_writer.plainField({}); // egfr_alert
    m_writer.plainField({}); // albuminuria_alert
    m_writer.plainField({}); // flowchart_path
    for (int i = 0; i < EquationColumnCount; ++i)
        m_writer.plainField({});
}

// ckd_epi_2021 .. staging_equation.
void RowScreener::writeEquations(const RenalResult &result)
{
    // The separator comes first, so an empty optional still leaves its cell, and the count stays
    // at four values plus the staging-equation cell.
    for (const std::optional<double> *value : {&result.ckdEpi2021, &result.ckdEpi2021CreatCys,
                                               &result.ckidU25Creatinine, &result.ckidU25Cystatin}) {
        m_writer.separator();
        if (*value)
            appendTwoDecimals(m_writer.buffer(), **value);
    }
    m_writer.plainField(stagingEquationName(result.stagingEquation).toStdString());
}

void RowScreener::report(qint64 row)
{
    if (m_diagnostic) {
        m_diagnostic(QStringLiteral("row %1 (line %2): %3")
                         .arg(row)
                         .arg(m_reader.line())
                         .arg(QString::fromUtf8(m_errors.data(), qsizetype(m_errors.size()))));
    }
}

bool RowScreener::screenRow(qint64 row)
{
    m_errors.clear();
    const int expected = static_cast<int>(m_header.size());
    const int problemField = m_reader.problemField();
    // A CSV fault in a column the header names is prefixed with that heading; beyond the header,
    // the message has no column.
    const char *problemColumn = problemField >= 0 && problemField < expected
                                    ? m_header[std::size_t(problemField)].c_str()
                                    : nullptr;
    switch (m_reader.problem()) {
    case CsvReader::Problem::None:
        break;
    case CsvReader::Problem::StrayQuote:
        addError(problemColumn, "a quote inside a field that does not start with one");
        break;
    case CsvReader::Problem::TextAfterQuote:
        addError(problemColumn, "text after the closing quote");
        break;
    case CsvReader::Problem::Unterminated:
        addError(problemColumn, "a quoted field is not closed before the end of the file");
        break;
    case CsvReader::Problem::TooLong:
        addError(nullptr, "the row is longer than "
                              + std::to_string(CsvReader::DefaultRecordLimit / 1024) + " KiB");
        break;
    }
    // A row that is too long has been cut, so its field count would only repeat that error.
    if (m_reader.problem() != CsvReader::Problem::TooLong && m_reader.size() != expected) {
        addError(nullptr, "the row has " + std::to_string(m_reader.size())
                              + (m_reader.size() == 1 ? " field" : " fields") + ", the header "
                              + std::to_string(expected));
    }

    RenalInput input;
    // Fields are read only for a structurally sound row, since positions in a misaligned row would
    // name the wrong columns; every field is checked even after one fails, so all faults are
    // listed at once.
    if (m_errors.empty()) {
        for (int c = 0; c < 10; ++c) {
            double value = 0;
            if (readNumberField(c, value))
                input.setField(c + 1, value);
        }
        readSex(input.sex);
        readAfro(input.afroAmerican);
    }

    writeInputCells();
    if (!m_errors.empty()) {
        writeEmptyResults(true);
        m_writer.field(m_errors);
        m_writer.endRecord();
        report(row);
        return false;
    }

    const RenalResult result = calculate(input, 0.0, m_adult);
    for (int i = 0; i < NumberColumnCount; ++i) {
        m_writer.separator();
        const std::optional<double> &value = i == CkdEpiColumn ? result.ckdEpi2009 : result.field(NumberField[i]);
        if (value)
            appendTwoDecimals(m_writer.buffer(), *value);
    }
    // The stage characters go straight into the buffer after the separator, without quoting.
    m_writer.separator();
    for (const QChar c : result.stage)
        m_writer.buffer().push_back(char(c.toLatin1()));

    const Screening &s = result.screening;
    // The stage cell is already written, so three empty cells stand for the two alerts and the
    // path, keeping the error text in the last column; the row counts as an error row.
    if (s.ageRefused) {
        // The calculator asks to check the input values and decides nothing.
        m_writer.plainField({});
        m_writer.plainField({});
        m_writer.plainField({});
        writeEquations(result);
        addError(InputNames[0], "must be above 0 for the screening check");
        m_writer.field(m_errors);
        m_writer.endRecord();
        report(row);
        return false;
    }
    m_writer.plainField(s.lowGfr ? "1" : "0");
    m_writer.plainField(s.albuminuria ? "1" : "0");
    // Each path value gets its own word; None leaves the cell empty.
    switch (s.path) {
    case FlowPath::None: m_writer.plainField({}); break;
    case FlowPath::Men: m_writer.plainField("male_under_50"); break;
    case FlowPath::NoMen: m_writer.plainField("male_50_or_over"); break;
    case FlowPath::Women: m_writer.plainField("female"); break;
    }
    writeEquations(result);
    m_writer.plainField({}); // no error
    m_writer.endRecord();
    return true;
}

} // namespace

const QStringList &batchInputColumns()
{
    // Built once on first call; later calls return the same list.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : InputNames)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

const QStringList &batchResultColumns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : NumberNames)
            list << QLatin1String(name);
        for (const char *name : TrailingNames)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

BatchSummary runBatch(QIODevice &input, QIODevice &output, const BatchDiagnostic &diagnostic, AdultEquation adult)
{
    BatchSummary summary;
    // Returns a copy of the summary marked fatal, keeping the rows and error rows counted so far.
    auto fail = [&summary](const QString &message) {
        summary.fatal = true;
        summary.fatalMessage = message;
        return summary;
    };

    CsvReader reader(input);
    // Stays null until the writer exists, so the flush hook does nothing while the header is read.
    CsvWriter *rowsOut = nullptr;
    if (input.isSequential()) {
        // Rows read from a pipe are handed on before the next wait for
        // input, so whoever feeds the pipe sees each result in time.
        reader.setBeforeRead([&rowsOut] {
            if (rowsOut)
                rowsOut->flush();
        });
    }
    // No first record means either a read failure or an input without even a header row.
    if (!reader.next()) {
        if (reader.failed())
            return fail(QStringLiteral("cannot read the input: %1").arg(reader.errorString()));
        return fail(QStringLiteral("the file is empty: there is no header row"));
    }
    // The output takes the line ending of the input.
    CsvWriter writer(output, reader.crlf());
    rowsOut = &writer;
    RowScreener screener(reader, writer, diagnostic, adult);
    QString message;
    if (!screener.readHeader(message))
        return fail(message);
    screener.writeHeader();

    while (reader.next()) {
        // Blank lines are skipped and not counted, so the row number in a report can differ from
        // its line number, and the report gives both.
        if (reader.blank())
            continue;
        ++summary.rows;
        if (!screener.screenRow(summary.rows))
            ++summary.errorRows;
        // Checked after each row so that a failed output stops the run at once instead of
        // screening the rest.
        if (writer.failed())
            return fail(QStringLiteral("cannot write the results: %1").arg(writer.errorString()));
    }
    if (reader.failed())
        return fail(QStringLiteral("cannot read the input: %1").arg(reader.errorString()));
    // The final flush can still fail, so a run only succeeds once all buffered rows are out.
    if (!writer.flush())
        return fail(QStringLiteral("cannot write the results: %1").arg(writer.errorString()));
    return summary;
}

} // namespace renal
