#pragma once

#include "app/core/language.h"
#include "renal/core/followup.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The follow-up's visits as CSV: one row per visit, with the columns id,
// date, age or birth_date, sex, creatinine and optionally cystatin_c,
// albuminuria, urine_creatinine, height and afro, in any order; the batch's
// quoting, delimiters, numbers and units. Dates are ISO 8601 (YYYY-MM-DD).
// An optional value that cannot be used (unreadable, out of range, a urine
// value without its pair) never drops the visit: it is set aside and the
// visit keeps its eGFR.
namespace renal {

class CsvReader;

// The columns a visit row may have, in the order a saved file writes them.
const QStringList &followUpColumns();

// Reads the header and the visit rows of a CsvReader.
class VisitRowReader
{
public:
    // needId: the id column is required (the cohort command). units: those
    // of the values read; the visits hold conventional values.
    VisitRowReader(const Language &language, bool needId, bool decimalComma,
                   UnitSystem units = UnitSystem::Conventional);

    // False, with message, when the header cannot be used.
    bool readHeader(const CsvReader &reader, QString &message);
    // One row: true with the visit, its id and its afro cell (none when
    // empty or absent); false with the problems in problems().
    bool readRow(const CsvReader &reader, FollowUpVisit &visit, std::string_view &id, std::optional<bool> &afro);
    // The row's problems ("creatinine: not a number: \"abc\"") in the language given.
    const std::string &problems() const { return m_problems; }

private:
    enum Column { Id, Date, Age, BirthDate, Sex, Creatinine, CystatinC, Albuminuria, UrineCreatinine, Height, Afro, Count };
    void addError(Column column, TextId message, std::initializer_list<std::string_view> args = {});
    std::string_view cell(const CsvReader &reader, Column column) const;
    bool readDate(const CsvReader &reader, Column column, QDate &date);
    // A number of the renal field (1..10) whose range it has (albuminuria up
    // to FileAlbuminuriaMaximum); empty gives 0 unless required. Converted to
    // conventional units after the range is checked in the units read.
    bool readNumber(const CsvReader &reader, Column column, int field, bool required, double &value);
    // An optional number: false, with the value 0 and no problem, when it
    // cannot be used.
    bool readOptional(const CsvReader &reader, Column column, int field, double &value);

    Language m_language;
    bool m_needId;
    bool m_decimalComma;
    UnitSystem m_units;
    std::array<int, Count> m_column{};
    std::string m_problems;
};

// The delimiter of the header line at the start of the input: the first of
// comma, semicolon and tab under which it names the most visit columns.
char followUpDelimiter(CsvReader &reader);

// An ISO 8601 calendar date, YYYY-MM-DD exactly; invalid otherwise.
QDate isoDate(std::string_view text);

// One patient's series as a file.
struct FollowUpFileContent
{
    QString patientId;
    bool afro = false;
    std::vector<FollowUpVisit> visits;
    QStringList problems; // the rows left out, with their lines
};

// The largest series file read.
constexpr qint64 FollowUpFileLimit = 16 * 1024 * 1024;

// Reads a series file through the checked reader. False, with error, when
// the file cannot be read, its header cannot be used or it holds more than
// one patient; bad rows are left out and named in problems.
bool loadFollowUpFile(const QString &path, FollowUpFileContent &content, QString *error,
                      const Language &language = Language());
// Writes a series whole or not at all (comma-separated, the age exactly as
// held, the other values with two decimals).
bool saveFollowUpFile(const QString &path, const QString &patientId, bool afro,
                      const std::vector<FollowUpVisit> &visits, QString *error = nullptr);
bool saveFollowUpFile(const QString &path, const FollowUpSeries &series, QString *error = nullptr);

} // namespace renal
