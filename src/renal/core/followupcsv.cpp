/*
 * Reads and writes one patient's follow-up series as CSV, with the columns named in ColumnNames in
 * any order, matched after trimming and ignoring case. followUpDelimiter picks the delimiter whose
 * first record names the most known columns. VisitRowReader must get readHeader on the first
 * record, which fills m_column with each known column's field index, before readRow is called for
 * each later record; readRow gathers every problem of a row into m_problems. loadFollowUpFile
 * reads a size-limited file and stops at a second patient id, while bad rows are only listed.
 * saveFollowUpFile writes the same columns back and stores the bytes as a private file.
 */
#include "renal/core/followupcsv.h"

#include "app/core/safefile.h"
#include "app/core/texts.h"
#include "renal/core/batchcsv.h"
#include "renal/core/csvfields.h"
#include "renal/core/dataentry.h"
#include "renal/core/renalformat.h"

#include <QBuffer>

#include <charconv>

namespace renal {

namespace {

// readHeader, readRow and addError index this array by Column, so its order must match the Column
// values.
const char *const ColumnNames[] = {"id", "date", "age", "birth_date", "sex", "creatinine", "cystatin_c",
                                   "albuminuria", "urine_creatinine", "height", "afro"};
constexpr int ColumnCount = int(sizeof ColumnNames / sizeof *ColumnNames);

// Counts the fields that equal a known name. Example: the header "id;date;sex" split on commas is
// one field matching nothing (0), while split on semicolons it gives 3.
int columnsNamed(const std::vector<std::string> &fields)
{
    int count = 0;
    for (const std::string &field : fields) {
        for (const char *name : ColumnNames)
            count += equalsIgnoringCase(trimmed(field), name) ? 1 : 0;
    }
    return count;
}

} // namespace

const QStringList &followUpColumns()
{
    // Built once on first use; a function-local static is initialised only once, even with several
    // threads.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : ColumnNames)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

// Only the exact form YYYY-MM-DD is taken: "2024-3-05" has 9 characters and is refused, while
// "2024-13-01" passes the digit checks and is then refused by QDate. A refusal returns an invalid
// QDate.
QDate isoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return {};
    // Accumulates count digits from position from, e.g. "2024" gives 2024; any non-digit refuses
    // the whole date.
    auto digits = [&text](std::size_t from, std::size_t count, int &value) {
        value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day))
        return {};
    return QDate(year, month, day); // invalid for 2023-02-29 and the like
}

// The predicate is satisfied only once a line end has been seen and the first record is complete
// for every candidate delimiter, since a quoted field may carry a line break. The record is then
// read once per delimiter and scored with columnsNamed.
char followUpDelimiter(CsvReader &reader)
{
    std::size_t scanned = 0;
    const std::string_view start = reader.lookAhead([&](std::string_view bytes) {
        // Only the bytes added since the last call are searched for a line end.
        const bool lineEnd = bytes.find_first_of("\r\n", scanned) != std::string_view::npos;
        scanned = bytes.size();
        if (!lineEnd)
            return false;
        for (const char delimiter : CsvDelimiters) {
            bool complete = false;
            csvFirstRecord(bytes, delimiter, &complete);
            if (!complete)
                return false;
        }
        return true;
    });
    // Since most starts at -1 and the test is strict, a tie or a header naming nothing keeps the
    // earliest candidate in CsvDelimiters.
    char best = CsvDelimiters[0];
    int most = -1;
    for (const char delimiter : CsvDelimiters) {
        const int named = columnsNamed(csvFirstRecord(start, delimiter));
        if (named > most) {
            most = named;
            best = delimiter;
        }
    }
    return best;
}

VisitRowReader::VisitRowReader(const Language &language, bool needId, bool decimalComma, UnitSystem units)
    : m_language(language), m_needId(needId), m_decimalComma(decimalComma), m_units(units)
{
    // -1 marks an absent column; cell then gives an empty value, so a missing column reads like a
    // blank cell.
    m_column.fill(-1);
}

// A header with a quote problem or over the record limit is refused before any name is read.
// Example: " ID ,Date,SEX,creatinine,age" matches five columns.
bool VisitRowReader::readHeader(const CsvReader &reader, QString &message)
{
    const Language &l = m_language;
    if (reader.problem() == CsvReader::Problem::TooLong) {
        message = l.text(TextId::BatchHeaderTooLong);
        return false;
    }
    if (reader.problem() != CsvReader::Problem::None) {
        message = l.text(TextId::BatchHeaderQuote);
        return false;
    }
    for (int i = 0; i < reader.size(); ++i) {
        const std::string_view name = trimmed(reader.field(i));
        for (int c = 0; c < Count; ++c) {
            if (!equalsIgnoringCase(name, ColumnNames[c]))
                continue;
            // A name appearing twice is refused rather than one of the two being picked.
            if (m_column[std::size_t(c)] >= 0) {
                message = l.text(TextId::BatchHeaderColumnTwice).arg(QLatin1String(ColumnNames[c]));
                return false;
            }
            m_column[std::size_t(c)] = i;
        }
    }
    QStringList missing;
    for (const Column c : {Id, Date, Sex, Creatinine}) {
        // Id is required only when m_needId; loadFollowUpFile passes false, since a file holds one
        // patient.
        if (m_column[c] < 0 && (c != Id || m_needId))
            missing << QLatin1Char('"') + QLatin1String(ColumnNames[c]) + QLatin1Char('"');
    }
    if (!missing.isEmpty()) {
        message = (missing.size() == 1 ? l.text(TextId::BatchHeaderLacksColumn)
                                       : l.text(TextId::BatchHeaderLacksColumns))
                      .arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    // Either the age or the birth date column must exist; each row still needs one of them filled.
    if (m_column[Age] < 0 && m_column[BirthDate] < 0) {
        message = l.text(TextId::FollowUpHeaderNeedsAge);
        return false;
    }
    return true;
}

std::string_view VisitRowReader::cell(const CsvReader &reader, Column column) const
{
    const int index = m_column[column];
    return index < 0 ? std::string_view() : trimmed(reader.field(index));
}

// Count stands for a problem of the whole row, reported without a column name.
void VisitRowReader::addError(Column column, TextId message, std::initializer_list<std::string_view> args)
{
    addMessage(m_problems, column == Count ? std::string() : std::string(ColumnNames[column]),
               filledText(message, m_language.index(), args));
}

bool VisitRowReader::readDate(const CsvReader &reader, Column column, QDate &date)
{
    const std::string_view text = cell(reader, column);
    if (text.empty()) {
        addError(column, TextId::BatchMissingValue);
        return false;
    }
    date = isoDate(text);
    if (!date.isValid()) {
        addError(column, TextId::FollowUpDateValue, {echo(text)});
        return false;
    }
    return true;
}

// Returns true with value 0 for a blank optional cell, and false for a blank required one. The
// checks run in order: ambiguous, grouped, not a number, too small, negative, above the maximum;
// only the first failure is reported.
bool VisitRowReader::readNumber(const CsvReader &reader, Column column, int field, bool required, double &value)
{
    value = 0;
    const std::string_view text = cell(reader, column);
    if (text.empty()) {
        if (required)
            addError(column, TextId::BatchMissingValue);
        return !required;
    }
    const NumberText number = readPlainNumber(text, m_decimalComma);
    const std::string shown = echo(text);
    if (number.ambiguous) {
        addError(column, TextId::BatchAmbiguousNumber, {shown});
        return false;
    }
    if (number.grouped) {
        addError(column, TextId::BatchGroupedNumber, {shown});
        return false;
    }
    if (!number.ok) {
        addError(column,
                 !m_decimalComma && text.find(',') != std::string_view::npos ? TextId::BatchDecimalPoint
                                                                             : TextId::BatchNotANumber,
                 {shown});
        return false;
    }
    if (number.tooSmall) {
        addError(column, TextId::BatchTooSmall, {shown});
        return false;
    }
    // The age as given (every age rule compares the exact age); the others
    // with the decimals the calculator's fields hold in the units read, and
    // compared with their limits in those units, as typed.
    const FieldUnits &units = fieldUnits(field, m_units);
    // Field 7 (albuminuria, as readRow passes it) is limited by FileAlbuminuriaMaximum instead of
    // its field maximum.
    const int wholeMaximum = field == 7 ? int(FileAlbuminuriaMaximum) : units.wholeMaximum;
    double v = number.value;
    // The age (field 1) keeps every decimal given; other values with more decimals than the field
    // holds are first passed through shownInUnits.
    if (field != 1 && number.decimals > units.decimals)
        v = shownInUnits(field, v, m_units);
    if (v < 0) {
        addError(column, TextId::BatchBelowMinimum, {shown});
        return false;
    }
    // In whole steps of the field's last decimal: half a step above the
    // largest value the field holds tells the values apart.
    double step = 1;
    for (int d = 0; d < units.decimals; ++d)
        step *= 10;
    // With wholeMaximum 20 and 2 decimals, step is 100 and the bound 2099.5: 20.99 gives about
    // 2099 and passes, 21.00 gives 2100 and fails, with the message naming the limit 20.99. The
    // half step absorbs floating-point error.
    const bool above = number.outOfRange
                       || (field == 1 ? v > wholeMaximum : v * step > (double(wholeMaximum) + 1) * step - 0.5);
    if (above) {
        std::string limit = std::to_string(wholeMaximum);
        if (field != 1 && units.decimals > 0)
            limit += (m_decimalComma ? "," : ".") + std::string(std::size_t(units.decimals), '9');
        addError(column, TextId::BatchAboveMaximum, {shown, limit});
        return false;
    }
    // Values are stored in conventional units whatever the units read; the age is stored as given.
    value = field == 1 ? v : toConventional(field, v, m_units);
    return true;
}

// An unusable optional value must not fail the row, so readNumber's messages are dropped and false
// tells the caller to set the value aside. A blank cell returns true.
bool VisitRowReader::readOptional(const CsvReader &reader, Column column, int field, double &value)
{
    const std::size_t before = m_problems.size();
    if (readNumber(reader, column, field, false, value))
        return true;
    m_problems.resize(before);
    value = 0;
    return false;
}

// Structural CSV problems end the row before any cell is read; after that every cell is checked,
// so that one message lists all of a row's problems.
bool VisitRowReader::readRow(const CsvReader &reader, FollowUpVisit &visit, std::string_view &id,
                             std::optional<bool> &afro)
{
    m_problems.clear();
    visit = FollowUpVisit();
    visit.line = reader.line();
    afro.reset();
    switch (reader.problem()) {
    case CsvReader::Problem::None: break;
    case CsvReader::Problem::StrayQuote: addError(Count, TextId::BatchStrayQuote); break;
    case CsvReader::Problem::TextAfterQuote: addError(Count, TextId::BatchTextAfterQuote); break;
    case CsvReader::Problem::Unterminated:
        if (reader.lastLine() > reader.line()) {
            // The rest of the input went into this row: say how much is lost.
            addError(Count, TextId::CsvUnclosedQuote,
                     {std::to_string(reader.line()), std::to_string(reader.lastLine()),
                      std::to_string(reader.lastLine() - reader.line() + 1)});
        } else {
            addError(Count, TextId::BatchUnterminated);
        }
        break;
    case CsvReader::Problem::TooLong:
        // The limit is shown in KiB.
        addError(Count, TextId::BatchRowTooLong, {std::to_string(CsvReader::DefaultRecordLimit / 1024)});
        return false;
    }
    // A byte order mark inside a row is reported only when the row has no other CSV problem.
    if (m_problems.empty() && reader.holdsByteOrderMark())
        addError(Count, TextId::CsvByteOrderMarkInRow);
    if (!m_problems.empty())
        return false;

    id = cell(reader, Id);
    if (m_needId && id.empty())
        addError(Id, TextId::BatchMissingValue);
    readDate(reader, Date, visit.date);
    double age = 0;
    const bool ageGiven = !cell(reader, Age).empty();
    const bool birthGiven = !cell(reader, BirthDate).empty();
    // A filled age wins over the birth date, which is then checked only for being a valid date.
    // The birth date is compared with the visit only when both dates are valid.
    if (ageGiven) {
        if (readNumber(reader, Age, 1, true, age))
            visit.age = age;
    } else if (birthGiven) {
        if (readDate(reader, BirthDate, visit.birthDate) && visit.date.isValid() && visit.birthDate > visit.date)
            addError(BirthDate, TextId::FollowUpBirthAfterVisit, {cell(reader, BirthDate)});
    } else {
        // Names the age column when it exists, else the birth date column.
        addError(m_column[Age] >= 0 ? Age : BirthDate, TextId::FollowUpNeedsAge);
    }
    // A birth date given beside an age is kept (a saved series keeps both).
    if (ageGiven && birthGiven && !readDate(reader, BirthDate, visit.birthDate))
        visit.birthDate = QDate();

    const std::string_view sex = cell(reader, Sex);
    if (sex.empty())
        addError(Sex, TextId::BatchMissingValue);
    else if (equalsIgnoringCase(sex, "m"))
        visit.sex = renal::Sex::Male;
    else if (equalsIgnoringCase(sex, "f"))
        visit.sex = renal::Sex::Female;
    else
        addError(Sex, TextId::BatchSexValue, {echo(sex)});

    // readNumber lets 0 through (only negatives are refused), so creatinine must also be positive;
    // !(x > 0) also refuses NaN.
    if (readNumber(reader, Creatinine, 4, true, visit.creatinine) && !(visit.creatinine > 0))
        addError(Creatinine, TextId::FollowUpAboveZero, {echo(cell(reader, Creatinine))});
    // The optional values: one that cannot be used is set aside, never the visit.
    if (!readOptional(reader, CystatinC, 6, visit.cystatinC))
        visit.setAside |= SetAsideCystatinC;
    const bool albuminuria = readOptional(reader, Albuminuria, 7, visit.albuminuria);
    const bool urine = readOptional(reader, UrineCreatinine, 8, visit.urineCreatinine);
    // A 0 or a value without its pair leaves the ratio empty; both absent is
    // simply not measured.
    const bool albuminuriaGiven = !cell(reader, Albuminuria).empty();
    const bool urineGiven = !cell(reader, UrineCreatinine).empty();
    // Example: albuminuria 30 with a blank urine creatinine leaves urineCreatinine 0, so the ratio
    // is set aside. Both blank raises no flag; one unusable value always does.
    if (!albuminuria || !urine
        || ((albuminuriaGiven || urineGiven) && !(visit.albuminuria > 0 && visit.urineCreatinine > 0)))
        visit.setAside |= SetAsideRatio;
    if (!readOptional(reader, Height, 3, visit.height))
        visit.setAside |= SetAsideHeight;

    const std::string_view origin = cell(reader, Afro);
    if (!origin.empty()) {
        // afro takes a value on every pass, so *afro below is defined whenever origin is not
        // empty.
        for (const char *yes : {"1", "yes", "true"})
            afro = afro.value_or(false) || equalsIgnoringCase(origin, yes);
        bool no = false;
        for (const char *word : {"0", "no", "false"})
            no = no || equalsIgnoringCase(origin, word);
        // A word in neither list resets afro and reports the text.
        if (!*afro && !no) {
            afro.reset();
            addError(Afro, TextId::BatchAfroValue, {echo(origin)});
        }
    }
    return m_problems.empty();
}

// content is reset first. Rows with problems are listed and skipped, but a second patient id, a
// header problem or a read failure ends the load with false and the message in *error when error
// is given.
bool loadFollowUpFile(const QString &path, FollowUpFileContent &content, QString *error, const Language &l)
{
    content = FollowUpFileContent();
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    QByteArray bytes;
    QString why;
    switch (safefile::readSmallFile(path, FollowUpFileLimit, bytes, &why, safefile::Links::Follow)) {
    case safefile::ReadStatus::Ok: break;
    case safefile::ReadStatus::Missing: return fail(l.text(TextId::BatchCannotReadFile).arg(path, why));
    case safefile::ReadStatus::Damaged:
        // The Damaged status is reported as the file exceeding FollowUpFileLimit, shown in MiB.
        return fail(l.text(TextId::FollowUpFileTooLarge).arg(FollowUpFileLimit / (1024 * 1024)));
    case safefile::ReadStatus::Failed: return fail(l.text(TextId::BatchCannotReadFile).arg(path, why));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    reader.setDelimiter(followUpDelimiter(reader));
    if (!reader.next())
        return fail(reader.failed() ? reader.errorString() : l.text(TextId::BatchEmptyFile));
    // A comma delimiter keeps decimal points; semicolon or tab files also accept decimal commas.
    // Ids are not required.
    VisitRowReader rows(l, false, reader.delimiter() != ',');
    QString message;
    if (!rows.readHeader(reader, message))
        return fail(message);
    std::optional<std::string> patient;
    bool afroSeen = false;
    while (reader.next()) {
        if (reader.blank())
            continue;
        FollowUpVisit visit;
        std::string_view id;
        std::optional<bool> afro;
        if (!rows.readRow(reader, visit, id, afro)) {
            // The first number is the row's place among non-blank data rows (visits plus problems
            // so far, plus one), the second its line in the file.
            content.problems << l.text(TextId::BatchRowProblem)
                                    .arg(content.visits.size() + content.problems.size() + 1)
                                    .arg(reader.line())
                                    .arg(QString::fromStdString(rows.problems()));
            continue;
        }
        // The first valid row fixes the patient; rows with problems take no part in the check, and
        // an empty id is compared like any other.
        if (!patient) {
            patient = std::string(id);
        } else if (*patient != id) {
            return fail(l.text(TextId::FollowUpSeveralPatients)
                            .arg(QString::fromStdString(echo(*patient)), QString::fromStdString(echo(id))));
        }
        if (afro) {
            // One row saying yes makes the series afro; rows with a blank afro cell leave it as it
            // is.
            content.afro = afroSeen ? content.afro || *afro : *afro;
            afroSeen = true;
        }
        content.visits.push_back(visit);
    }
    if (reader.failed())
        return fail(reader.errorString());
    if (patient)
        content.patientId = QString::fromStdString(*patient);
    return true;
}

// Writes the header and one row per visit, repeating the id and the afro flag (1 or 0) on each
// row. Optional measurements are written with two decimals only when positive, else left empty.
// The writer is flushed inside its own scope before the bytes are stored.
bool saveFollowUpFile(const QString &path, const QString &patientId, bool afro,
                      const std::vector<FollowUpVisit> &visits, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CsvWriter writer(buffer, false);
        for (const char *name : ColumnNames)
            writer.plainField(name);
        writer.endRecord();
        const std::string id = patientId.toStdString();
        auto number = [&writer](double value, bool given) {
            writer.separator();
            if (given)
                appendTwoDecimals(writer.buffer(), value);
        };
        for (const FollowUpVisit &visit : visits) {
            writer.field(id);
            writer.plainField(visit.date.toString(Qt::ISODate).toStdString());
            writer.separator();
            // The separator is written first, so a visit without an age leaves the field empty.
            if (visit.age) {
                // The exact age, as few digits as read back to the same number.
                char text[64];
                const auto end = std::to_chars(text, text + sizeof text, *visit.age, std::chars_format::fixed);
                writer.buffer().append(text, end.ptr);
            }
            writer.plainField(visit.birthDate.isValid() ? visit.birthDate.toString(Qt::ISODate).toStdString()
                                                        : std::string());
            // Any sex other than Female is written as M.
            writer.plainField(visit.sex == Sex::Female ? "F" : "M");
            number(visit.creatinine, true);
            number(visit.cystatinC, visit.cystatinC > 0);
            number(visit.albuminuria, visit.albuminuria > 0);
            number(visit.urineCreatinine, visit.urineCreatinine > 0);
            number(visit.height, visit.height > 0);
            writer.plainField(afro ? "1" : "0");
            writer.endRecord();
        }
        if (!writer.flush()) {
            if (error)
                *error = writer.errorString();
            return false;
        }
    }
    // A series names a patient and their values: the owner's alone.
    return safefile::writePrivateFile(path, bytes, error);
}

// Writes a series' id, afro flag and visits through the function above.
bool saveFollowUpFile(const QString &path, const FollowUpSeries &series, QString *error)
{
    return saveFollowUpFile(path, series.patientId(), series.afro(), series.visits(), error);
}

} // namespace renal
