/*
 * Reads a CSV of visits for many patients, analyses each patient's series with analyseSeries, and
 * writes one result row per patient, sorted by id. runFollowUp reads the rows through
 * VisitRowReader and hands each good visit to FollowUpRun::add. While ids arrive grouped, add
 * keeps the current patient's visits in memory and finishes that patient when the id changes.
 * Every visit is also spooled to a temporary file: if an id that was already finished comes back,
 * the run switches to unsorted mode and finish regroups every patient from that file. finish sorts
 * the rows and conflicts with idBefore, reports the conflicts, then writes the header and the
 * rows. runFollowUpCommand parses the arguments, settles the equation in force and runs the job
 * through runFileJob.
 */
#include "renal/core/followupcommand.h"

#include "app/core/settings.h"
#include "app/core/texts.h"
#include "renal/core/batchcsv.h"
#include "renal/core/commandfiles.h"
#include "renal/core/csvfields.h"
#include "renal/core/equationchoice.h"
#include "renal/core/followup.h"
#include "renal/core/followupcsv.h"
#include "renal/core/renalformat.h"

#include <QIODevice>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace renal {

namespace {

// The result columns in output order. finishPatient must append its cells in this order after the
// id, and followUpResultColumns exposes the same list.
const char *const ResultNames[] = {"id",         "visits",         "first_date",    "last_date",    "span_years",
                                   "equation",   "first_egfr",     "last_egfr",     "change_percent", "slope",
                                   "slope_ci_low", "slope_ci_high", "progression",  "certain_drift", "g_first",
                                   "g_last",     "a_first",        "a_last",        "note"};

// One patient being read: its visits and what its afro cells said.
struct Patient
{
    std::vector<FollowUpVisit> visits;
    // Set when any row of the patient said yes (afroYes) or no (afroNo). Only afroYes reaches
    // analyseSeries; both set adds the differing-afro note.
    bool afroYes = false;
    bool afroNo = false;
};

// A visit as the temporary file of an unsorted input keeps it.
struct SpoolRecord
{
    // Written and read back byte for byte with memcpy, so every field is a plain value. Dates are
    // Julian day numbers, and each record is followed by idSize bytes of the id.
    qint64 date = 0;
    qint64 birth = 0;
    qint64 line = 0;
    double age = 0;
    double creatinine = 0;
    double cystatinC = 0;
    double albuminuria = 0;
    double urineCreatinine = 0;
    double height = 0;
    quint32 idSize = 0;
    // Flags saying whether age and birth are given, since 0 is a possible stored value.
    qint8 hasAge = 0;
    qint8 hasBirth = 0;
    qint8 female = 0;
    qint8 afro = -1; // -1 not given
    quint8 setAside = 0;
};

class FollowUpRun
{
public:
    FollowUpRun(QIODevice &output, const FollowUpRunOptions &options, char delimiter, bool crlf, bool bom)
        : m_output(output), m_options(options), m_delimiter(delimiter), m_crlf(crlf), m_bom(bom)
    {
        m_series.equation = options.equation;
        m_series.equationChosen = options.equationChosen;
        // Fixed once, so every patient of a run is judged against the same date even if the run
        // crosses midnight.
        m_series.today = options.today.isValid() ? options.today : QDate::currentDate();
    }

    // A good visit of patient id. False when the temporary file failed.
    bool add(std::string_view id, const FollowUpVisit &visit, std::optional<bool> afro);
    // Finishes the last patient and writes every row. False with message.
    // The conflicts go to diagnostic, by patient in the order of the rows.
    bool finish(QString &message, FollowUpRunSummary &summary,
                const std::function<void(const QString &)> &diagnostic);

private:
    void finishPatient(const std::string &id, const Patient &patient);
    void appendField(std::string &row, std::string_view text) const;
    void appendNumber(std::string &row, const std::optional<double> &value) const;
    bool spool(std::string_view id, const FollowUpVisit &visit, std::optional<bool> afro);
    bool regroup(QString &message);

    QIODevice &m_output;
    // Held by reference: the options must outlive the run.
    const FollowUpRunOptions &m_options;
    char m_delimiter;
    bool m_crlf;
    bool m_bom;

    std::string m_currentId;
    bool m_haveCurrent = false;
    Patient m_current;
    // Ids already finished in sorted mode. Meeting one of them again is how add detects that the
    // input is not grouped by patient.
    std::unordered_set<std::string> m_finished;
    bool m_sorted = true;
    // In sorted mode, a row is added as each patient finishes. In unsorted mode the rows are
    // rebuilt by regroup.
    std::vector<std::pair<std::string, std::string>> m_rows; // id, the cells after it
    std::vector<std::pair<std::string, std::vector<SeriesConflict>>> m_conflicts; // by id
    SeriesOptions m_series;

    QTemporaryFile m_spool;
    // Records collect here and go to the file in chunks of at least 1 << 20 = 1048576 bytes, so
    // the file is not written once per visit.
    std::string m_spoolBuffer;
    bool m_spoolFailed = false;
};

bool FollowUpRun::add(std::string_view id, const FollowUpVisit &visit, std::optional<bool> afro)
{
    // A new id starts a patient. The previous one is finished right away only in sorted mode; in
    // unsorted mode nothing is finished before regroup.
    if (!m_haveCurrent || id != m_currentId) {
        if (m_haveCurrent && m_sorted) {
            finishPatient(m_currentId, m_current);
            m_finished.insert(m_currentId);
        }
        m_currentId.assign(id);
        m_haveCurrent = true;
        m_current.visits.clear();
        m_current.afroYes = m_current.afroNo = false;
        // After the reset above, a finished id coming back means the input repeats a patient. Rows
        // built so far are dropped because regroup computes every patient again from the spool.
        if (m_sorted && m_finished.count(m_currentId) > 0) {
            // The input is not sorted by patient: every patient is grouped
            // from the temporary file at the end.
            m_sorted = false;
            m_rows.clear();
            m_finished.clear();
        }
    }
    // In unsorted mode visits are not kept in memory, since the spool already holds them.
    if (m_sorted) {
        m_current.visits.push_back(visit);
        if (afro)
            (*afro ? m_current.afroYes : m_current.afroNo) = true;
    }
    // Every visit is spooled even while the input looks sorted, because a later row may still
    // reveal that it is not.
    return spool(id, visit, afro);
}

bool FollowUpRun::spool(std::string_view id, const FollowUpVisit &visit, std::optional<bool> afro)
{
    if (m_spoolFailed)
        return false;
    // The temporary file is opened lazily, on the first visit. A failure sticks, so every later
    // add returns false.
    if (!m_spool.isOpen() && !m_spool.open()) {
        m_spoolFailed = true;
        return false;
    }
    SpoolRecord r;
    r.date = visit.date.toJulianDay();
    r.hasBirth = visit.birthDate.isValid();
    r.birth = r.hasBirth ? visit.birthDate.toJulianDay() : 0;
    r.line = visit.line;
    r.hasAge = visit.age.has_value();
    r.age = visit.age.value_or(0);
    r.creatinine = visit.creatinine;
    r.cystatinC = visit.cystatinC;
    r.albuminuria = visit.albuminuria;
    r.urineCreatinine = visit.urineCreatinine;
    r.height = visit.height;
    r.female = visit.sex == Sex::Female;
    r.afro = afro ? qint8(*afro) : qint8(-1);
    r.setAside = visit.setAside;
    r.idSize = quint32(id.size());
    m_spoolBuffer.append(reinterpret_cast<const char *>(&r), sizeof r);
    m_spoolBuffer.append(id);
    if (m_spoolBuffer.size() >= (1 << 20)) {
        // A short write marks the spool as failed. The buffer is cleared either way.
        if (m_spool.write(m_spoolBuffer.data(), qint64(m_spoolBuffer.size())) != qint64(m_spoolBuffer.size()))
            m_spoolFailed = true;
        m_spoolBuffer.clear();
    }
    return !m_spoolFailed;
}

bool FollowUpRun::regroup(QString &message)
{
    // The last partial chunk is still in the buffer and must be written before reading back.
    if (!m_spoolBuffer.empty()
        && m_spool.write(m_spoolBuffer.data(), qint64(m_spoolBuffer.size())) != qint64(m_spoolBuffer.size()))
        m_spoolFailed = true;
    m_spoolBuffer.clear();
    // The file has to be flushed and rewound before readAll can return everything written.
    if (m_spoolFailed || !m_spool.flush() || !m_spool.seek(0)) {
        message = m_options.language.text(TextId::FollowUpCannotSpool).arg(m_spool.errorString());
        return false;
    }
    std::unordered_map<std::string, Patient> patients;
    const QByteArray all = m_spool.readAll();
    std::size_t at = 0;
    // Reads records back in file order, which is input order, so each patient's visits keep their
    // input order.
    while (at + sizeof(SpoolRecord) <= std::size_t(all.size())) {
        SpoolRecord r;
        std::memcpy(&r, all.constData() + at, sizeof r);
        at += sizeof r;
        // A truncated id stops the loop. The position check below then reports the spool as
        // unreadable.
        if (at + r.idSize > std::size_t(all.size()))
            break;
        // operator[] creates the patient the first time its id appears.
        Patient &patient = patients[std::string(all.constData() + at, r.idSize)];
        at += r.idSize;
        FollowUpVisit visit;
        visit.date = QDate::fromJulianDay(r.date);
        if (r.hasBirth)
            visit.birthDate = QDate::fromJulianDay(r.birth);
        if (r.hasAge)
            visit.age = r.age;
        visit.line = r.line;
        visit.sex = r.female ? Sex::Female : Sex::Male;
        visit.creatinine = r.creatinine;
        visit.cystatinC = r.cystatinC;
        visit.albuminuria = r.albuminuria;
        visit.urineCreatinine = r.urineCreatinine;
        visit.height = r.height;
        visit.setAside = r.setAside;
        patient.visits.push_back(visit);
        if (r.afro >= 0)
            (r.afro ? patient.afroYes : patient.afroNo) = true;
    }
    // Leftover bytes shorter than a record, or a truncated id, mean the file is not what was
    // written.
    if (at != std::size_t(all.size())) {
        message = m_options.language.text(TextId::FollowUpCannotSpool).arg(m_spool.errorString());
        return false;
    }
    m_rows.clear();
    m_conflicts.clear();
    // The map's iteration order is arbitrary; finish sorts the rows afterwards.
    for (const auto &[id, patient] : patients)
        finishPatient(id, patient);
    return true;
}

void FollowUpRun::appendField(std::string &row, std::string_view text) const
{
    // Each cell starts with the delimiter because the id cell is written separately by the CSV
    // writer.
    row.push_back(m_delimiter);
    if (!csvNeedsQuotes(text, m_delimiter)) {
        row.append(text);
        return;
    }
    // Quotes inside the text are doubled, so a"b becomes "a""b".
    row.push_back('"');
    for (const char c : text) {
        if (c == '"')
            row.push_back('"');
        row.push_back(c);
    }
    row.push_back('"');
}

// An absent value leaves an empty cell.
void FollowUpRun::appendNumber(std::string &row, const std::optional<double> &value) const
{
    row.push_back(m_delimiter);
    if (!value)
        return;
    const std::size_t start = row.size();
    appendTwoDecimals(row, *value);
    // With a semicolon or tab delimiter, the decimal point becomes a comma: 12.34 is written as
    // 12,34.
    if (m_delimiter != ',') {
        const std::size_t point = row.find('.', start);
        if (point != std::string::npos)
            row[point] = ',';
    }
}

void FollowUpRun::finishPatient(const std::string &id, const Patient &patient)
{
    // The cells and notes use a default-constructed Language rather than options.language, so they
    // do not change with the command's language.
    const Language english;
    SeriesOptions series = m_series;
    // Afro is on when any row said yes, even if another row said no.
    series.afro = patient.afroYes;
    const SeriesResult r = analyseSeries(patient.visits, series);
    if (!r.conflicts.empty())
        m_conflicts.emplace_back(id, r.conflicts);
    std::string row;
    row.reserve(160);
    // The visits count is always written, as a whole number with no decimal handling.
    row.push_back(m_delimiter);
    row += std::to_string(r.visits);
    appendField(row, r.firstDate.isValid() ? r.firstDate.toString(Qt::ISODate).toStdString() : std::string());
    appendField(row, r.lastDate.isValid() ? r.lastDate.toString(Qt::ISODate).toStdString() : std::string());
    // The span is left empty when there are no visit days.
    appendNumber(row, r.visits > 0 ? std::optional<double>(r.spanYears()) : std::nullopt);
    appendField(row, r.equation ? stagingEquationName(*r.equation).toStdString() : std::string());
    appendNumber(row, r.firstEgfr);
    appendNumber(row, r.lastEgfr);
    appendNumber(row, r.changePercent);
    appendNumber(row, r.slope);
    appendNumber(row, r.slopeLow);
    appendNumber(row, r.slopeHigh);
    appendField(row, progressionName(r.progression, english).toStdString());
    // The drift cell is empty when there is no change percent; otherwise it holds 1 or 0.
    appendField(row, r.changePercent ? (r.certainDrift ? "1" : "0") : "");
    appendField(row, gfrCategoryName(r.gFirst).toStdString());
    appendField(row, gfrCategoryName(r.gLast).toStdString());
    appendField(row, albuminuriaCategoryName(r.aFirst).toStdString());
    appendField(row, albuminuriaCategoryName(r.aLast).toStdString());
    QString notes = seriesNotes(r, english);
    // The differing-afro note is joined to the other notes with "; ".
    if (patient.afroYes && patient.afroNo)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) + english.text(TextId::FollowUpAfroDiffers);
    appendField(row, notes.toStdString());
    m_rows.emplace_back(id, std::move(row));
}

bool FollowUpRun::finish(QString &message, FollowUpRunSummary &summary,
                         const std::function<void(const QString &)> &diagnostic)
{
    summary.sorted = m_sorted;
    if (m_sorted) {
        // add finishes a patient only when the next id arrives, so the last patient is finished
        // here.
        if (m_haveCurrent)
            finishPatient(m_currentId, m_current);
    } else if (!regroup(message)) {
        return false;
    }
    // Rows and conflicts are sorted by the same order, so the diagnostics follow the order of the
    // rows.
    std::sort(m_rows.begin(), m_rows.end(), [](const auto &a, const auto &b) { return idBefore(a.first, b.first); });
    std::sort(m_conflicts.begin(), m_conflicts.end(),
              [](const auto &a, const auto &b) { return idBefore(a.first, b.first); });
    summary.conflictPatients = qint64(m_conflicts.size());
    const Language &l = m_options.language;
    for (const auto &[id, conflicts] : m_conflicts) {
        for (const SeriesConflict &conflict : conflicts) {
            QStringList lines;
            for (const qint64 line : conflict.lines)
                lines << QString::number(line);
            // One known line gives the singular text, several give a comma-joined list. A conflict
            // with no known line gets the plural text with an empty list.
            const QString where = lines.size() == 1 ? l.text(TextId::FollowUpLine).arg(lines.front())
                                                    : l.text(TextId::FollowUpLines).arg(lines.join(QStringLiteral(", ")));
            if (diagnostic)
                diagnostic(l.text(TextId::FollowUpConflictLines)
                               .arg(QString::fromStdString(echo(id)), conflictText(conflict.kind, l), where));
        }
    }
    CsvWriter writer(m_output, m_crlf, m_delimiter);
    // The output starts with a byte order mark only when the input had one.
    if (m_bom)
        writer.raw("\xEF\xBB\xBF");
    for (const char *name : ResultNames)
        writer.plainField(name);
    writer.endRecord();
    for (const auto &[id, cells] : m_rows) {
        writer.field(id);
        writer.buffer().append(cells);
        writer.endRecord();
        // The first write failure stops the loop; flush below reports it.
        if (writer.failed())
            break;
    }
    // Counts every row built, even when writing stopped early.
    summary.patients = qint64(m_rows.size());
    if (!writer.flush()) {
        message = m_options.language.text(TextId::BatchCannotWriteResults).arg(writer.errorString());
        return false;
    }
    return true;
}

struct Arguments
{
    bool help = false;
    FileName input;
    FileName out;
    QString equation;
    QString units;     // empty: conventional
    QString delimiter; // empty: auto
    QString problem;
};

Arguments parseArguments(const QList<QByteArray> &arguments, const Language &l)
{
    Arguments parsed;
    // "--out=r.csv" gives "r.csv": any argument longer than the name is taken to be name plus one
    // separator character. Otherwise the next argument is the value unless it starts with "--", in
    // which case the value is empty.
    auto valueOf = [&](int &i, const QByteArray &name) {
        const QByteArray &argument = arguments.at(i);
        if (argument.size() > name.size())
            return argument.mid(name.size() + 1);
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith("--"))
            return arguments.at(++i);
        return QByteArray();
    };
    // A missing value and a repeated option are problems. The first problem ends parsing, because
    // the loop checks it.
    auto takeFile = [&](int &i, const QByteArray &name, FileName &target) {
        const QByteArray value = valueOf(i, name);
        if (value.isEmpty())
            parsed.problem = l.text(TextId::BatchNeedsFileName).arg(QLatin1String(name));
        else if (target.given())
            parsed.problem = l.text(TextId::BatchGivenTwice).arg(QLatin1String(name));
        else
            target = fileName(value);
    };
    // Values must be one of the listed words. An empty value fails that check, unless the option
    // was already given.
    auto takeWord = [&](int &i, const QByteArray &name, QString &target, const QStringList &words,
                        const QString &needs) {
        const QString value = QString::fromUtf8(valueOf(i, name));
        if (!target.isEmpty())
            parsed.problem = l.text(TextId::BatchGivenTwice).arg(QLatin1String(name));
        else if (!words.contains(value))
            parsed.problem = needs;
        else
            target = value;
    };
    for (int i = 0; i < arguments.size() && parsed.problem.isEmpty(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (isOption(argument, "--follow-up")) {
            takeFile(i, "--follow-up", parsed.input);
        } else if (isOption(argument, "--out")) {
            takeFile(i, "--out", parsed.out);
        } else if (isOption(argument, "--equation")) {
            const QString value = QString::fromUtf8(valueOf(i, "--equation"));
            if (!parsed.equation.isEmpty())
                parsed.problem = l.text(TextId::BatchGivenTwice).arg(QStringLiteral("--equation"));
            else if (!adultEquationFromWord(value))
                parsed.problem = l.text(TextId::BatchEquationNeeds);
            else
                parsed.equation = value;
        } else if (isOption(argument, "--units")) {
            takeWord(i, "--units", parsed.units, {QStringLiteral("conventional"), QStringLiteral("si")},
                     l.text(TextId::BatchUnitsNeeds));
        } else if (isOption(argument, "--delimiter")) {
            takeWord(i, "--delimiter", parsed.delimiter,
                     {QStringLiteral("auto"), QStringLiteral("comma"), QStringLiteral("semicolon"),
                      QStringLiteral("tab")},
                     l.text(TextId::BatchDelimiterNeeds));
        } else {
            parsed.problem = l.text(TextId::CommandUnknownArgument).arg(shownName(QFile::decodeName(argument)));
        }
    }
    // Without --follow-up, the message names --out, --equation or --units, the first of them that
    // was given; otherwise it names --delimiter.
    if (parsed.problem.isEmpty() && !parsed.help && !parsed.input.given())
        parsed.problem = l.text(TextId::FollowUpNeedsFollowUp)
                             .arg(QLatin1String(parsed.out.given()             ? "--out"
                                                : !parsed.equation.isEmpty() ? "--equation"
                                                : !parsed.units.isEmpty()    ? "--units"
                                                                             : "--delimiter"));
    return parsed;
}

// The number at the start of text (digits only), without its leading zeros.
std::string_view digitRun(std::string_view text, std::size_t from, std::size_t &end)
{
    end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    std::size_t start = from;
    // At least one digit is kept, so "000" gives "0"; "007a" gives end 3 and returns "7".
    while (start + 1 < end && text[start] == '0')
        ++start;
    return text.substr(start, end - start);
}

} // namespace

// Natural order: runs of digits compare by value and all other bytes compare as unsigned. "P9"
// sorts before "P10" because its run is shorter, 1 digit against 2.
bool idBefore(const std::string &a, const std::string &b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t endA = 0;
            std::size_t endB = 0;
            const std::string_view x = digitRun(a, i, endA);
            const std::string_view y = digitRun(b, j, endB);
            // With leading zeros stripped, a shorter run is a smaller number. Runs of equal length
            // compare as text, which matches numeric order.
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // When one id is a prefix of the other under this comparison, the shorter one comes first.
    if (i < a.size() || j < b.size())
        return j < b.size(); // the shorter first
    return a < b; // "P1" and "P01": byte order decides
}

const QStringList &followUpResultColumns()
{
    // Built once, on the first call.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : ResultNames)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

FollowUpRunSummary runFollowUp(QIODevice &input, QIODevice &output,
                               const std::function<void(const QString &)> &diagnostic,
                               const FollowUpRunOptions &options)
{
    const Language &l = options.language;
    FollowUpRunSummary summary;
    // Marks the summary as fatal and returns a copy of it, so each caller can return fail(...)
    // directly.
    auto fail = [&summary](const QString &message) {
        summary.fatal = true;
        summary.fatalMessage = message;
        return summary;
    };
    auto cannotRead = [&](const CsvReader &reader) {
        const QString why = reader.wideEncoding()
                                ? l.text(TextId::BatchWideEncoding).arg(QLatin1String(reader.wideEncoding()))
                                : reader.errorString();
        return fail(l.text(TextId::BatchCannotReadInput).arg(why));
    };
    CsvReader reader(input);
    // Progress is reported before each read of the input, as well as every 1024 visits in the loop
    // below.
    reader.setBeforeRead([&] {
        if (options.progress)
            options.progress(summary.visits, reader.bytesRead());
    });
    switch (options.delimiter) {
    case BatchDelimiter::Auto: reader.setDelimiter(followUpDelimiter(reader)); break;
    case BatchDelimiter::Comma: reader.setDelimiter(','); break;
    case BatchDelimiter::Semicolon: reader.setDelimiter(';'); break;
    case BatchDelimiter::Tab: reader.setDelimiter('\t'); break;
    }
    summary.delimiter = reader.delimiter();
    // The first record must be the header; no record at all makes the file empty.
    if (!reader.next()) {
        if (reader.failed())
            return cannotRead(reader);
        return fail(l.text(TextId::BatchEmptyFile));
    }
    VisitRowReader rows(l, true, reader.delimiter() != ',', options.units);
    QString message;
    if (!rows.readHeader(reader, message))
        return fail(message);
    FollowUpRun run(output, options, reader.delimiter(), reader.crlf(), reader.hadByteOrderMark());
    FollowUpVisit visit;
    while (reader.next()) {
        // Blank lines are neither counted nor reported.
        if (reader.blank())
            continue;
        // The count goes up before parsing, so a row problem names the data row by its 1-based
        // number.
        ++summary.visits;
        std::string_view id;
        std::optional<bool> afro;
        if (!rows.readRow(reader, visit, id, afro)) {
            ++summary.badVisits;
            if (reader.problem() == CsvReader::Problem::Unterminated && reader.lastLine() > reader.line()) {
                summary.linesLost = reader.lastLine() - reader.line() + 1;
                summary.linesLostFrom = reader.line();
            }
            if (diagnostic)
                diagnostic(l.text(TextId::BatchRowProblem)
                               .arg(summary.visits)
                               .arg(reader.line())
                               .arg(QString::fromStdString(rows.problems())));
        } else if (!run.add(id, visit, afro)) {
            return fail(l.text(TextId::FollowUpCannotSpool).arg(QStringLiteral("temporary file")));
        }
        // Progress at every 1024th visit, since (visits & 1023) == 0 only for multiples of 1024.
        if (options.progress && (summary.visits & 1023) == 0)
            options.progress(summary.visits, reader.bytesRead());
    }
    // A read failure that ended the loop is fatal, and no result is written.
    if (reader.failed())
        return cannotRead(reader);
    if (!run.finish(message, summary, diagnostic))
        return fail(message);
    return summary;
}

bool wantsFollowUp(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (isOption(argument, "--follow-up"))
            return true;
    }
    return false;
}

int runFollowUpCommand(const QList<QByteArray> &arguments, const app::CommandStreams &streams)
{
    const Language &l = streams.language;
    auto error = [&streams](const QString &message) {
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };
    const Arguments parsed = parseArguments(arguments, l);
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + l.text(TextId::BatchSeeHelp));
        // Usage problems exit with 2 before any file is opened.
        return 2;
    }
    if (parsed.help) {
        const QByteArray text = commandLineHelp(l).toUtf8();
        // Help that cannot be written in full is an error, with exit code 2.
        if (!streams.out || streams.out->write(text) != text.size()) {
            error(l.text(TextId::BatchCannotWriteHelp).arg(l.text(TextId::BatchOutputClosed)));
            return 2;
        }
        return 0;
    }
    FollowUpRunOptions options;
    options.language = l;
    // The equation in force: --equation, else the site's [renal] equation,
    // else the default; never another than the one an administrator locked.
    const EquationChoice equation = equationInForce(parsed.equation, Settings::load());
    if (equation.refused) {
        error(equationRefusedText(equation, l));
        return 2;
    }
    options.equation = equation.equation;
    // With nothing choosing it, a series crossing into adult care gets EKFC.
    options.equationChosen = equation.source != EquationSource::Default;
    // Without --units the values are read as conventional units.
    options.units = unitSystemFromWord(parsed.units).value_or(UnitSystem::Conventional);
    options.delimiter = parsed.delimiter == QLatin1String("comma")       ? BatchDelimiter::Comma
                        : parsed.delimiter == QLatin1String("semicolon") ? BatchDelimiter::Semicolon
                        : parsed.delimiter == QLatin1String("tab")       ? BatchDelimiter::Tab
                                                                         : BatchDelimiter::Auto;
    const FileJob job = [&options](QIODevice &input, QIODevice &output,
                                   const std::function<void(const QString &)> &diagnostic,
                                   const std::function<void(qint64, qint64)> &progress) {
        // Each run gets its own copy of the options, with the progress callback added.
        FollowUpRunOptions run = options;
        run.progress = progress;
        const FollowUpRunSummary followUp = runFollowUp(input, output, diagnostic, run);
        FileJobSummary summary;
        summary.rows = followUp.visits;
        summary.errorRows = followUp.badVisits;
        summary.fatal = followUp.fatal;
        summary.fatalMessage = followUp.fatalMessage;
        const Language &l = options.language;
        if (followUp.linesLost > 0)
            summary.closingMessages << l.text(TextId::CsvLinesLost).arg(followUp.linesLost).arg(followUp.linesLostFrom);
        if (followUp.conflictPatients > 0)
            summary.closingMessages << l.text(TextId::FollowUpConflictsSummary).arg(followUp.conflictPatients);
        return summary;
    };
    // Without --out, the results go to the standard stream.
    const int code = runFileJob(parsed.input, parsed.out.given() ? parsed.out : fileName(StandardStream), streams,
                                job, TextId::FollowUpVisitsHadErrors);
    // A run with the settings' equation says which, since --equation was not given.
    if (code != 2) {
        // Said only for runs that did not end with code 2.
        if (const QString said = equationFromSettingsText(equation, l); !said.isEmpty())
            error(said);
    }
    return code;
}

} // namespace renal
