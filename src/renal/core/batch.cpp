#include "renal/core/batch.h"

#include "app/core/texts.h"
#include "renal/core/batchcsv.h"
#include "renal/core/csvfields.h"
#include "renal/core/dataentry.h"
#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"

#include <QIODevice>

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace renal {

namespace {

// Input columns: the ten fields E01..E10 in field order, then sex and origin.
constexpr int SexColumn = 10;
constexpr int AfroColumn = 11;
constexpr int InputColumnCount = 12;
const char *const InputNames[InputColumnCount] = {
    "age",     "weight",           "height",  "creatinine", "urea", "cystatin_c",
    "albuminuria", "urine_creatinine", "albumin", "calcium",  "sex",  "afro",
};

// Result columns and the result field (S01..S12) each one shows.
constexpr int NumberColumnCount = 12;
const char *const NumberNames[NumberColumnCount] = {
    "bmi",     "body_surface", "cockcroft_gault", "cockcroft_gault_bsa", "mdrd4",       "mdrd4_idms",
    "mdrd6",   "ckd_epi",      "ckd_epi_cr_cys",  "ckd_epi_cys",         "acr",         "corrected_calcium",
};
// (ckd_epi is always the CKD-EPI 2009 value, whichever equation stages.)
const int NumberField[NumberColumnCount] = {1, 3, 5, 2, 4, 7, 6, 8, 10, 11, 9, 12};
constexpr int CkdEpiColumn = 7;
const char *const TrailingNames[] = {"stage", "egfr_alert", "albuminuria_alert", "flowchart_path",
                                     "ckd_epi_2021", "ckd_epi_2021_cr_cys", "ckid_u25_cr", "ckid_u25_cys",
                                     "staging_equation", "ekfc_cr", "ekfc_cys", "ekfc_cr_cys",
                                     "kfre_2y", "kfre_5y", "calculation_notes", "error"};
// The columns after flowchart_path up to calculation_notes.
constexpr int EquationColumnCount = 11;

// A file may give albuminuria up to 10,000 mg/L (the nephrotic range of
// advanced Fabry nephropathy), far above the screen slider's range.
constexpr int AlbuminuriaField = 7;
constexpr int FileAlbuminuriaMaximum = 10000;

int wholeMaximum(int field, UnitSystem units)
{
    return field == AlbuminuriaField ? FileAlbuminuriaMaximum : fieldUnits(field, units).wholeMaximum;
}

// The columns whose value is optional: one that cannot be used is left out
// with a note and empties only the results that need it. Age, creatinine,
// sex and afro are required.
bool optionalColumn(int column)
{
    switch (column + 1) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: return true;
    default: return false;
    }
}

// The results that need a value the row lacks are empty, rather than 0.00
// or lost with a value they do not need: no weight, no body size nor
// Cockcroft-Gault; no height, no body surface, body-mass index nor
// corrected Cockcroft-Gault (the plain clearance needs none); no urea or
// albumin, no MDRD-6; no albumin or calcium, no corrected calcium; a urine
// value not above 0, no ratio.
void emptyWhatLacksItsValue(RenalResult &r, const RenalInput &in)
{
    if (!(in.weight > 0) || !(in.height > 0)) {
        r.bmi.reset();
        r.bodySurface.reset();
        r.cgCorrected.reset();
    }
    if (in.weight > 0 && !(in.height > 0))
        r.cockcroftGault = cockcroftGault(in, std::optional<double>(1.73)).plain;
    if (!(in.weight > 0))
        r.cockcroftGault.reset();
    if (!(in.urea > 0) || !(in.albumin > 0))
        r.mdrd6.reset();
    if (!(in.albumin > 0) || !(in.calcium > 0))
        r.correctedCalcium.reset();
    if (!(in.albuminuria > 0) || !(in.urineCreatinine > 0))
        r.albuminCreatinine.reset();
}

std::string limitText(int field, bool decimalComma, UnitSystem units)
{
    if (units != UnitSystem::Conventional) {
        const FieldUnits &f = fieldUnits(field, units);
        std::string text = std::to_string(wholeMaximum(field, units));
        if (f.decimals > 0)
            text += (decimalComma ? "," : ".") + std::string(std::size_t(f.decimals), '9');
        return text;
    }
    const int whole = wholeMaximum(field, units);
    return field == 1 ? std::to_string(whole) : std::to_string(whole) + (decimalComma ? ",99" : ".99");
}

bool sameName(std::string_view name, const char *const *names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (equalsIgnoringCase(name, names[i]))
            return true;
    }
    return false;
}

// How many of the input columns the header fields name.
int inputColumnsNamed(const std::vector<std::string> &fields)
{
    bool named[InputColumnCount] = {};
    int count = 0;
    for (const std::string &field : fields) {
        const std::string_view name = trimmed(field);
        for (int c = 0; c < InputColumnCount; ++c) {
            if (!named[c] && equalsIgnoringCase(name, InputNames[c])) {
                named[c] = true;
                ++count;
            }
        }
    }
    return count;
}

QString delimiterNames(const std::vector<char> &tried, const Language &language)
{
    QStringList names;
    for (const char d : tried) {
        names << (d == ',' ? language.text(TextId::BatchCommas)
                  : d == ';' ? language.text(TextId::BatchSemicolons)
                             : language.text(TextId::BatchTabs));
    }
    if (names.size() == 1)
        return names.front();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + language.text(TextId::BatchOr) + last;
}

class RowScreener
{
public:
    RowScreener(CsvReader &reader, CsvWriter &writer, const BatchDiagnostic &diagnostic,
                const BatchOptions &options, bool decimalComma)
        : m_reader(reader), m_writer(writer), m_diagnostic(diagnostic),
          m_choices{options.adult, options.kfreRegion, options.units},
          m_language(options.language), m_decimalComma(decimalComma), m_rowComputed(options.rowComputed)
    {
    }

    // The header row: false (and message set) when it cannot be used.
    // tried: the delimiters the header was tried with.
    bool readHeader(QString &message, const std::vector<char> &tried);
    void writeHeader();
    // One data row; false when it went into the error column.
    bool screenRow(qint64 row);

private:
    // One problem of the row, its %1, %2, ... filled with args: in English
    // for the error column, and in the language of the messages for the
    // diagnostic.
    void addError(const std::string &column, TextId message, std::initializer_list<std::string_view> args = {});
    // The problems added since the given sizes become a note that the value
    // was left out (none for an empty cell: not measured).
    void setAside(int column, std::size_t errors, std::size_t localErrors);
    // typed: the value as the file gives it, in the run's units.
    bool readNumberField(int column, double &value, double *typed = nullptr);
    bool readSex(Sex &sex);
    bool readAfro(bool &afro);
    void writeInputCells();
    void writeEmptyResults(bool withStage);
    void appendNumber(double value);
    void writeEquations(const RenalResult &result);
    void writeNotes(const RenalResult &result);
    void report(qint64 row);

    CsvReader &m_reader;
    CsvWriter &m_writer;
    const BatchDiagnostic &m_diagnostic;
    const CalculationChoices m_choices;
    const Language m_language;
    const bool m_decimalComma;
    std::vector<std::string> m_header;
    std::array<int, InputColumnCount> m_column{};
    std::string m_errors;      // English, for the error column
    std::string m_notes;       // English, for the calculation_notes column
    std::string m_setAside;    // English: the optional values left out
    std::string m_localErrors; // in Spanish when the messages are
    const std::function<void(qint64, const RenalInput &, const RenalResult &, const QString &)> m_rowComputed;
    int m_idColumn = -1; // the optional "id" column
};

bool RowScreener::readHeader(QString &message, const std::vector<char> &tried)
{
    const Language &l = m_language;
    if (m_reader.problem() == CsvReader::Problem::TooLong) {
        message = l.text(TextId::BatchHeaderTooLong);
        return false;
    }
    if (m_reader.problem() != CsvReader::Problem::None) {
        message = l.text(TextId::BatchHeaderQuote);
        return false;
    }
    if (m_reader.size() > BatchColumnLimit) {
        message = l.text(TextId::BatchHeaderTooManyColumns)
                      .arg(m_reader.size())
                      .arg(BatchColumnLimit);
        return false;
    }
    m_column.fill(-1);
    for (int i = 0; i < m_reader.size(); ++i) {
        const std::string_view text = m_reader.field(i);
        m_header.emplace_back(text);
        const std::string_view name = trimmed(text);
        if (m_idColumn < 0 && equalsIgnoringCase(name, "id"))
            m_idColumn = i;
        for (int c = 0; c < InputColumnCount; ++c) {
            if (!equalsIgnoringCase(name, InputNames[c]))
                continue;
            if (m_column[c] >= 0) {
                message = l.text(TextId::BatchHeaderColumnTwice)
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
    if (missing.size() == InputColumnCount) {
        // Not one column found: most likely another delimiter, or no header row.
        message = l.text(TextId::BatchHeaderNoColumns)
                      .arg(batchInputColumns().join(QStringLiteral(", ")), delimiterNames(tried, l));
        return false;
    }
    if (!missing.isEmpty()) {
        message = (missing.size() == 1 ? l.text(TextId::BatchHeaderLacksColumn)
                                       : l.text(TextId::BatchHeaderLacksColumns))
                      .arg(missing.join(QStringLiteral(", ")));
        return false;
    }
    // An input column named as a result column would make two columns of
    // that name in the results.
    for (const std::string &text : m_header) {
        const std::string_view name = trimmed(text);
        if (sameName(name, NumberNames, NumberColumnCount)
            || sameName(name, TrailingNames, sizeof TrailingNames / sizeof *TrailingNames)) {
            const QString shown = QString::fromStdString(echo(name));
            message = l.text(TextId::BatchHeaderResultName)
                          .arg(shown);
            return false;
        }
    }
    return true;
}

void RowScreener::writeHeader()
{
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

void RowScreener::addError(const std::string &column, TextId message, std::initializer_list<std::string_view> args)
{
    addMessage(m_errors, column, filledText(message, Language::English, args));
    if (m_language.EnEspanol)
        addMessage(m_localErrors, column, filledText(message, m_language.index(), args));
}

void RowScreener::setAside(int column, std::size_t errors, std::size_t localErrors)
{
    const bool empty = trimmed(m_reader.field(m_column[column])).empty();
    std::string problem = m_errors.substr(errors);
    if (problem.rfind("; ", 0) == 0)
        problem.erase(0, 2);
    m_errors.resize(errors);
    m_localErrors.resize(localErrors);
    if (!empty && !problem.empty()) {
        std::string note = filledText(TextId::BatchValueLeftOut, Language::English, {problem});
        if (!m_setAside.empty())
            m_setAside += "; ";
        m_setAside += note;
    }
}

bool RowScreener::readNumberField(int column, double &value, double *typed)
{
    const int field = column + 1;
    const std::string name = InputNames[column];
    const std::string_view text = trimmed(m_reader.field(m_column[column]));
    if (text.empty()) {
        addError(name, TextId::BatchMissingValue);
        return false;
    }
    const NumberText number = readPlainNumber(text, m_decimalComma);
    const std::string shown = echo(text);
    if (number.ambiguous) {
        addError(name, TextId::BatchAmbiguousNumber, {shown});
        return false;
    }
    if (number.grouped) {
        addError(name, TextId::BatchGroupedNumber, {shown});
        return false;
    }
    if (!number.ok) {
        if (!m_decimalComma && text.find(',') != std::string_view::npos)
            addError(name, TextId::BatchDecimalPoint, {shown});
        else
            addError(name, TextId::BatchNotANumber, {shown});
        return false;
    }
    if (number.tooSmall) {
        addError(name, TextId::BatchTooSmall, {shown});
        return false;
    }
    // The age is taken as given, decimals and all: every age rule compares
    // the exact age. The other fields hold two decimals.
    double v = number.value;
    if (m_choices.units != UnitSystem::Conventional) {
        // In SI each field holds its own decimals, the age excepted.
        const FieldUnits &units = fieldUnits(field, m_choices.units);
        if (field != 1 && number.decimals > units.decimals)
            v = shownInUnits(field, v, m_choices.units);
        const double top = field == AlbuminuriaField ? FileAlbuminuriaMaximum + 0.99
                                                     : unitsMaximum(field, m_choices.units);
        const bool above = number.outOfRange || v > top + 1e-9;
        if (v < 0) {
            addError(name, TextId::BatchBelowMinimum, {shown});
            return false;
        }
        if (above) {
            addError(name, TextId::BatchAboveMaximum, {shown, limitText(field, m_decimalComma, m_choices.units)});
            return false;
        }
        value = toConventional(field, v, m_choices.units);
        if (typed)
            *typed = v;
        return true;
    }
    if (field != 1 && number.decimals > 2)
        v = shownTwoDecimals(v);
    if (v < 0) {
        addError(name, TextId::BatchBelowMinimum, {shown});
        return false;
    }
    // The age up to its largest whole value; the others hold hundredths, so
    // half a hundredth above the largest value the field holds tells the
    // values apart.
    const int whole = wholeMaximum(field, UnitSystem::Conventional);
    const bool above = number.outOfRange || (field == 1 ? v > whole : v * 100.0 > whole * 100.0 + 99.5);
    if (above) {
        const std::string limit = limitText(field, m_decimalComma, UnitSystem::Conventional);
        addError(name, TextId::BatchAboveMaximum, {shown, limit});
        return false;
    }
    value = v;
    return true;
}

bool RowScreener::readSex(Sex &sex)
{
    const std::string name = InputNames[SexColumn];
    const std::string_view text = trimmed(m_reader.field(m_column[SexColumn]));
    if (text.empty()) {
        addError(name, TextId::BatchMissingValue);
        return false;
    }
    if (equalsIgnoringCase(text, "m")) {
        sex = Sex::Male;
        return true;
    }
    if (equalsIgnoringCase(text, "f")) {
        sex = Sex::Female;
        return true;
    }
    addError(name, TextId::BatchSexValue, {echo(text)});
    return false;
}

bool RowScreener::readAfro(bool &afro)
{
    const std::string name = InputNames[AfroColumn];
    const std::string_view text = trimmed(m_reader.field(m_column[AfroColumn]));
    if (text.empty()) {
        addError(name, TextId::BatchMissingValue);
        return false;
    }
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
    addError(name, TextId::BatchAfroValue, {echo(text)});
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

// A result with two decimals and the output's decimal mark.
void RowScreener::appendNumber(double value)
{
    std::string &buffer = m_writer.buffer();
    const std::size_t start = buffer.size();
    appendTwoDecimals(buffer, value);
    if (m_decimalComma) {
        const std::size_t point = buffer.find('.', start);
        if (point != std::string::npos)
            buffer[point] = ',';
    }
}

// ckd_epi_2021 .. calculation_notes.
void RowScreener::writeEquations(const RenalResult &result)
{
    for (const std::optional<double> *value : {&result.ckdEpi2021, &result.ckdEpi2021CreatCys,
                                               &result.ckidU25Creatinine, &result.ckidU25Cystatin}) {
        m_writer.separator();
        if (*value)
            appendNumber(**value);
    }
    switch (result.stagingEquation) {
    case StagingEquation::CkdEpi2009: m_writer.plainField("CKD-EPI 2009"); break;
    case StagingEquation::CkdEpi2021: m_writer.plainField("CKD-EPI 2021"); break;
    case StagingEquation::CkidU25: m_writer.plainField("CKiD U25"); break;
    case StagingEquation::Ekfc: m_writer.plainField("EKFC"); break;
    }
    for (const std::optional<double> *value : {&result.ekfcCreatinine, &result.ekfcCystatin, &result.ekfcCreatCys,
                                               &result.kfre2Years, &result.kfre5Years}) {
        m_writer.separator();
        if (*value)
            appendNumber(**value);
    }
    writeNotes(result);
}

// What the row's results leave unsaid: why the stage is "-", why CKiD U25
// creatinine has no value, a confirming eGFR or the CKiD U25 value of a young
// adult in another G category, a kidney failure risk outside the validated
// range. English, like every word of the results.
void RowScreener::writeNotes(const RenalResult &result)
{
    m_notes = m_setAside;
    const int english = Language::English;
    auto gap = [](Gap g) {
        switch (g) {
        case Gap::None: break;
        case Gap::HeightNeededForCkidU25: return TextId::GapHeightNeededForCkidU25;
        case Gap::NotGradedUnderTwo: return TextId::GapNotGradedUnderTwo;
        case Gap::NoStagingValue: return TextId::GapNoStagingValue;
        case Gap::NoRatio: return TextId::GapNoRatio;
        }
        return TextId::GapNoStagingValue;
    };
    if (result.stageGap != Gap::None)
        addMessage(m_notes, "stage", filledText(gap(result.stageGap), english, {}));
    if (result.ckidU25CreatinineGap != Gap::None && result.stageGap != result.ckidU25CreatinineGap)
        addMessage(m_notes, "ckid_u25_cr", filledText(gap(result.ckidU25CreatinineGap), english, {}));
    if (!result.confirmationDiffers && !result.ckidU25BesideDiffers && !result.kfreBelowValidatedRange) {
        m_writer.field(m_notes);
        return;
    }
    const std::string staging = gfrCategoryName(result.category).toStdString();
    if (result.confirmationDiffers) {
        const char *column = "ckd_epi_cr_cys";
        switch (result.stagingEquation) {
        case StagingEquation::CkdEpi2009: break;
        case StagingEquation::CkdEpi2021: column = "ckd_epi_2021_cr_cys"; break;
        case StagingEquation::CkidU25: column = "ckid_u25_cys"; break;
        case StagingEquation::Ekfc: column = "ekfc_cr_cys"; break;
        }
        const std::string other = gfrCategoryName(result.confirmationCategory).toStdString();
        addMessage(m_notes, column, filledText(TextId::CategoryDiffers, english, {other, staging}));
    }
    if (result.ckidU25BesideDiffers) {
        const std::string other = gfrCategoryName(result.ckidU25BesideCategory).toStdString();
        addMessage(m_notes, "ckid_u25_cr", filledText(TextId::CategoryDiffers, english, {other, staging}));
    }
    if (result.kfreBelowValidatedRange)
        addMessage(m_notes, "kfre", filledText(TextId::BatchNoteKfreBelowValidatedRange, english, {}));
    m_writer.field(m_notes);
}

void RowScreener::report(qint64 row)
{
    if (!m_diagnostic)
        return;
    const std::string &errors = m_language.EnEspanol ? m_localErrors : m_errors;
    m_diagnostic(m_language.text(TextId::BatchRowProblem)
                     .arg(row)
                     .arg(m_reader.line())
                     .arg(QString::fromUtf8(errors.data(), qsizetype(errors.size()))));
}

bool RowScreener::screenRow(qint64 row)
{
    m_errors.clear();
    m_localErrors.clear();
    m_setAside.clear();
    const int expected = static_cast<int>(m_header.size());
    const int problemField = m_reader.problemField();
    const std::string problemColumn = problemField >= 0 && problemField < expected
                                          ? escaped(m_header[std::size_t(problemField)])
                                          : std::string();
    switch (m_reader.problem()) {
    case CsvReader::Problem::None:
        break;
    case CsvReader::Problem::StrayQuote:
        addError(problemColumn, TextId::BatchStrayQuote);
        break;
    case CsvReader::Problem::TextAfterQuote:
        addError(problemColumn, TextId::BatchTextAfterQuote);
        break;
    case CsvReader::Problem::Unterminated:
        addError(problemColumn, TextId::BatchUnterminated);
        break;
    case CsvReader::Problem::TooLong: {
        const std::string kib = std::to_string(CsvReader::DefaultRecordLimit / 1024);
        addError({}, TextId::BatchRowTooLong, {kib});
        break;
    }
    }
    if (m_reader.problem() != CsvReader::Problem::TooLong && m_reader.size() != expected) {
        const std::string fields = std::to_string(m_reader.size());
        const std::string header = std::to_string(expected);
        const bool one = m_reader.size() == 1;
        addError({}, one ? TextId::BatchRowField : TextId::BatchRowFields, {fields, header});
    }

    RenalInput input;
    if (m_errors.empty()) {
        for (int c = 0; c < 10; ++c) {
            double value = 0;
            double typed = 0;
            const std::size_t errors = m_errors.size();
            const std::size_t localErrors = m_localErrors.size();
            if (readNumberField(c, value, &typed))
                input.setField(c + 1, value);
            else if (optionalColumn(c))
                setAside(c, errors, localErrors);
            // The SI ratio is taken from the urine creatinine as typed.
            if (c + 1 == 8 && m_choices.units == UnitSystem::Si)
                input.urineCreatinineSi = typed;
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

    RenalResult result = calculate(input, 0.0, m_choices);
    emptyWhatLacksItsValue(result, input);
    for (int i = 0; i < NumberColumnCount; ++i) {
        m_writer.separator();
        const std::optional<double> &value = i == CkdEpiColumn ? result.ckdEpi2009 : result.field(NumberField[i]);
        if (value) {
            // The ratio and the corrected calcium in the run's units.
            if (NumberField[i] == 9)
                appendNumber(ratioInUnits(result, m_choices.units));
            else if (NumberField[i] == 12)
                appendNumber(calciumToUnits(*value, m_choices.units));
            else
                appendNumber(*value);
        }
    }
    m_writer.separator();
    for (const QChar c : result.stage)
        m_writer.buffer().push_back(char(c.toLatin1()));

    const Screening &s = result.screening;
    if (s.ageRefused) {
        // The calculator asks to check the input values and decides nothing.
        m_writer.plainField({});
        m_writer.plainField({});
        m_writer.plainField({});
        writeEquations(result);
        addError(InputNames[0], TextId::BatchAgeForScreening);
        m_writer.field(m_errors);
        m_writer.endRecord();
        report(row);
        return false;
    }
    // No alert is decided under 2 years, nor the low-eGFR one without a
    // staging eGFR: those cells are empty rather than a reassuring 0.
    if (s.underTwo || !s.gfrKnown)
        m_writer.plainField({});
    else
        m_writer.plainField(s.lowGfr ? "1" : "0");
    if (s.underTwo)
        m_writer.plainField({});
    else
        m_writer.plainField(s.albuminuria ? "1" : "0");
    switch (s.path) {
    case FlowPath::None: m_writer.plainField({}); break;
    case FlowPath::Men: m_writer.plainField("male_under_50"); break;
    case FlowPath::NoMen: m_writer.plainField("male_50_or_over"); break;
    case FlowPath::Women: m_writer.plainField("female"); break;
    }
    writeEquations(result);
    m_writer.plainField({}); // no error
    m_writer.endRecord();
    if (m_rowComputed) {
        const QString id = m_idColumn >= 0 && m_idColumn < m_reader.size()
                               ? QString::fromUtf8(trimmed(m_reader.field(m_idColumn)))
                               : QString();
        m_rowComputed(row, input, result, id);
    }
    return true;
}

// The delimiters to try, in order.
std::vector<char> delimitersToTry(BatchDelimiter choice)
{
    switch (choice) {
    case BatchDelimiter::Comma: return {','};
    case BatchDelimiter::Semicolon: return {';'};
    case BatchDelimiter::Tab: return {'\t'};
    case BatchDelimiter::Auto: break;
    }
    return {std::begin(CsvDelimiters), std::end(CsvDelimiters)};
}

// The delimiter of the header line at the start of the input: the first of
// tried under which it names every input column, else the one under which it
// names the most (the first of those). Reads ahead no further than the end of
// the header line under each of them.
char findDelimiter(CsvReader &reader, const std::vector<char> &tried)
{
    if (tried.size() == 1)
        return tried.front();
    std::size_t scanned = 0;
    const std::string_view start = reader.lookAhead([&](std::string_view bytes) {
        const bool newLineEnd = bytes.find_first_of("\r\n", scanned) != std::string_view::npos;
        scanned = bytes.size();
        if (!newLineEnd)
            return false;
        for (const char delimiter : tried) {
            bool complete = false;
            csvFirstRecord(bytes, delimiter, &complete);
            if (!complete)
                return false;
        }
        return true;
    });
    char best = tried.front();
    int most = -1;
    for (const char delimiter : tried) {
        const int named = inputColumnsNamed(csvFirstRecord(start, delimiter));
        if (named == InputColumnCount)
            return delimiter;
        if (named > most) {
            most = named;
            best = delimiter;
        }
    }
    return best;
}

} // namespace

const QStringList &batchInputColumns()
{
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
    BatchOptions options;
    options.adult = adult;
    return runBatch(input, output, diagnostic, options);
}

BatchSummary runBatch(QIODevice &input, QIODevice &output, const BatchDiagnostic &diagnostic,
                      const BatchOptions &options)
{
    const Language &l = options.language;
    BatchSummary summary;
    auto fail = [&summary](const QString &message) {
        summary.fatal = true;
        summary.fatalMessage = message;
        return summary;
    };
    auto cannotRead = [&](const CsvReader &reader) {
        const QString why =
            reader.wideEncoding()
                ? l.text(TextId::BatchWideEncoding)
                      .arg(QLatin1String(reader.wideEncoding()))
                : reader.errorString();
        return fail(l.text(TextId::BatchCannotReadInput)
                        .arg(why));
    };
    auto cannotWrite = [&](const CsvWriter &writer) {
        return fail(l.text(TextId::BatchCannotWriteResults)
                        .arg(writer.errorString()));
    };

    const std::vector<char> tried = delimitersToTry(options.delimiter);
    CsvReader reader(input, CsvReader::DefaultRecordLimit, tried.front());
    CsvWriter *rowsOut = nullptr;
    const bool sequential = input.isSequential();
    reader.setBeforeRead([&] {
        // Rows read from a pipe are handed on before the next wait for
        // input, so whoever feeds the pipe sees each result in time.
        if (sequential && rowsOut)
            rowsOut->flush();
        if (options.progress)
            options.progress(summary.rows, reader.bytesRead());
    });
    reader.setDelimiter(findDelimiter(reader, tried));
    summary.delimiter = reader.delimiter();
    if (!reader.next()) {
        if (reader.failed())
            return cannotRead(reader);
        return fail(l.text(TextId::BatchEmptyFile));
    }
    CsvWriter writer(output, reader.crlf(), reader.delimiter());
    rowsOut = &writer;
    RowScreener screener(reader, writer, diagnostic, options, reader.delimiter() != ',');
    QString message;
    if (!screener.readHeader(message, tried))
        return fail(message);
    screener.writeHeader();

    while (reader.next()) {
        if (reader.blank())
            continue;
        ++summary.rows;
        if (!screener.screenRow(summary.rows))
            ++summary.errorRows;
        if (writer.failed())
            return cannotWrite(writer);
        if (options.progress && (summary.rows & 255) == 0)
            options.progress(summary.rows, reader.bytesRead());
    }
    if (reader.failed())
        return cannotRead(reader);
    if (!writer.flush())
        return cannotWrite(writer);
    return summary;
}

} // namespace renal
