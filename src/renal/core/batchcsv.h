#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// Comma-separated values as the batch screening reads and writes them:
// RFC 4180 quoting, a delimiter between fields (a comma, or a semicolon or a
// tab as spreadsheets in comma-decimal locales write), records ended by LF,
// CR LF (or a lone CR), an optional UTF-8 byte-order mark at the very start.
// Fields are bytes: whatever encoding the file uses passes through untouched.
//
// The reader streams: it holds one buffer of the input and the fields of one
// record, never the whole file.
namespace renal {

// The delimiters a file may use, in the order they are tried.
constexpr char CsvDelimiters[] = {',', ';', '\t'};

class CsvReader
{
public:
    // What was wrong with a record's quoting or size. The record is still
    // returned, with its fields as far as they could be read.
    enum class Problem {
        None,
        StrayQuote,     // a quote inside a field that did not start with one
        TextAfterQuote, // characters between a closing quote and the next comma
        Unterminated,   // the input ended inside a quoted field
        TooLong,        // the record is longer than the limit; its fields are dropped
    };

    static constexpr std::size_t DefaultRecordLimit = 1 << 20; // bytes of one record

    explicit CsvReader(QIODevice &device, std::size_t recordLimit = DefaultRecordLimit, char delimiter = ',');

    // The byte between fields (',', ';' or '\t'); may change before any record is read.
    void setDelimiter(char delimiter);
    char delimiter() const { return m_delimiter; }

    // Before the first record: reads ahead, without taking anything from the
    // input, until enough(bytes) is true for the bytes buffered so far, the
    // input ends or the read buffer (1 MiB) is full, and
    // returns those bytes (after a byte-order mark). Empty when the input is
    // empty or could not be read (see failed()).
    std::string_view lookAhead(const std::function<bool(std::string_view)> &enough);

    // Reads the next record. False at the end of the input or when the input
    // could not be read (see failed()). Input in UTF-16 or UTF-32 fails with
    // a message saying so.
    bool next();

    // Called before each read of the device after the first, that is before
    // the reader may have to wait for more input (a pipe).
    void setBeforeRead(std::function<void()> hook) { m_beforeRead = std::move(hook); }

    int size() const { return static_cast<int>(m_ends.size()); }
    std::string_view field(int i) const;
    // An empty line: one empty field, no quotes.
    bool blank() const { return m_ends.size() == 1 && m_ends[0] == 0 && !m_sawQuote; }
    Problem problem() const { return m_problem; }
    // The field (from 0) in which the quoting problem was found; -1 for none.
    int problemField() const { return m_problemField; }
    // Line of the input on which the record starts, from 1.
    qint64 line() const { return m_recordLine; }
    // Line of the input on which the record ends: past line() when a quoted
    // field holds line breaks (or a quote left open took the rest of the input).
    qint64 lastLine() const;
    // Whether a byte-order mark (EF BB BF) lies inside the record: files
    // joined together, not part of a value.
    bool holdsByteOrderMark() const;

    bool failed() const { return m_failed; }
    QString errorString() const { return m_error; }
    // When the input is in UTF-16 or UTF-32, the encoding's name ("UTF-16"); else null.
    const char *wideEncoding() const { return m_wide; }

    // Bytes of the input taken so far, the byte-order mark included.
    qint64 bytesRead() const { return m_total - qint64(m_len - m_pos); }

    // Known once the first record has been read.
    bool hadByteOrderMark() const { return m_bom; }
    bool crlf() const { return m_crlf; } // the first record ended with CR LF

private:
    bool fill();
    void endField();
    void append(const char *data, std::size_t n);

    QIODevice &m_device;
    std::size_t m_limit;
    char m_delimiter = ',';
    std::array<bool, 256> m_special{}; // bytes that end a run of ordinary characters
    std::function<void()> m_beforeRead;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
    bool m_eof = false;
    bool m_started = false;
    bool m_failed = false;
    QString m_error;
    const char *m_wide = nullptr;
    qint64 m_total = 0; // bytes read from the device
    bool m_bom = false;
    bool m_crlf = false;
    bool m_firstRecordDone = false;

    std::string m_data;                // the fields of the record, one after another
    std::vector<std::uint32_t> m_ends; // end of each field in m_data
    std::size_t m_fieldStart = 0;
    bool m_sawQuote = false;
    bool m_overflow = false;
    bool m_endedByBreak = false; // the record ended with a line break
    Problem m_problem = Problem::None;
    int m_problemField = -1;
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
};

class CsvWriter
{
public:
    CsvWriter(QIODevice &device, bool crlf, char delimiter = ',');
    ~CsvWriter();

    // Bytes written as they are (the byte-order mark).
    void raw(std::string_view bytes);
    // One field, quoted when it holds the delimiter, a quote or a line break.
    void field(std::string_view text);
    // One field known to need no quotes (numbers, fixed words).
    void plainField(std::string_view text);
    void endRecord();

    // Hands everything buffered to the device. False when it could not be written.
    bool flush();
    bool failed() const { return m_failed; }
    QString errorString() const { return m_error; }

    // Direct access for the number formatter: append after separator().
    std::string &buffer() { return m_buffer; }
    void separator()
    {
        if (m_fieldsInRecord++ > 0)
            m_buffer.push_back(m_delimiter);
    }

private:
    void flushIfFull();

    QIODevice &m_device;
    const char *m_lineEnd;
    char m_delimiter;
    std::string m_buffer;
    int m_fieldsInRecord = 0;
    bool m_failed = false;
    QString m_error;
};

// Whether a field must be quoted when written.
bool csvNeedsQuotes(std::string_view text, char delimiter = ',');

// The fields of the first record in bytes (the start of a file), read with the
// reader's quoting rules and the given delimiter; complete is set when the
// record ends (a line break outside quotes) within the bytes.
std::vector<std::string> csvFirstRecord(std::string_view bytes, char delimiter, bool *complete = nullptr);

} // namespace renal
