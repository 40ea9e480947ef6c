/*
 * Streams CSV records in and out of a QIODevice. CsvReader keeps one 1 MiB buffer: fill() refills
 * it, and on the first fill rejects UTF-16/UTF-32 input and skips a UTF-8 byte-order mark. next()
 * runs a quoting state machine over the buffer, putting field bytes into m_data and field ends
 * into m_ends through append() and endField(), which enforce the record limit. lookAhead() peeks
 * into the same buffer before parsing starts, and csvFirstRecord applies the same quoting rules to
 * bytes already in memory. CsvWriter builds output in a string, flushes it at a record end once it
 * passes 1 MiB, and needs a final flush() from the caller.
 */
#include "renal/core/batchcsv.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace renal {

namespace {

// Size of the read buffer, allocated on the first fill; lookAhead can never see more than this.
constexpr std::size_t ReadChunk = 1 << 20;
// endRecord flushes once the buffer reaches this size, so a single record can carry it past the
// mark.
constexpr std::size_t WriteChunk = 1 << 20;

// Bytes that end a run of ordinary characters in a field without quotes.
constexpr std::array<bool, 256> makeSpecial(char delimiter)
{
    // Value-initialized to all false; only the delimiter, quote, CR and LF are set.
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>(delimiter)] = true;
    table[static_cast<unsigned char>('"')] = true;
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    return table;
}

// The name of a UTF-16 or UTF-32 encoding the input starts in, by its
// byte-order mark or, without one, by the zero bytes of a wide character:
// text in UTF-8 never holds a zero byte at its start.
const char *wideEncodingOf(const char *data, std::size_t size)
{
    // Past the end this returns 0x100, which no byte equals, so a short input never matches a
    // pattern on bytes it lacks; for "FF FE" alone, at(2) is 0x100 and the answer is UTF-16.
    const auto at = [&](std::size_t i) { return i < size ? static_cast<unsigned char>(data[i]) : 0x100u; };
    // FF FE 00 00 is the UTF-32 little-endian mark; FF FE followed by anything else is UTF-16
    // little-endian.
    if (at(0) == 0xFF && at(1) == 0xFE)
        return at(2) == 0 && at(3) == 0 ? "UTF-32" : "UTF-16";
    if (at(0) == 0xFE && at(1) == 0xFF)
        return "UTF-16";
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return "UTF-32";
    // Without a mark, a zero in either of the first two bytes is taken as UTF-16 in either byte
    // order; a one-byte input never matches.
    if (size >= 2 && (at(0) == 0 || at(1) == 0))
        return "UTF-16";
    return nullptr;
}

} // namespace

// These are the same bytes that end an unquoted run in the reader.
bool csvNeedsQuotes(std::string_view text, char delimiter)
{
    for (const char c : text) {
        if (c == delimiter || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

// Starts with one empty field, so empty bytes yield one empty field. Tracing "x""y",z\n: the
// quoted x, the doubled quote and y give x"y; the comma starts z; the LF ends the record with
// complete set.
std::vector<std::string> csvFirstRecord(std::string_view bytes, char delimiter, bool *complete)
{
    std::vector<std::string> fields(1);
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    bool ended = false;
    for (std::size_t i = 0; i < bytes.size() && !ended; ++i) {
        const char c = bytes[i];
        switch (state) {
        case State::FieldStart:
            if (c == '"') {
                state = State::Quoted;
                break;
            }
            state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
        case State::AfterQuote: // text after a closing quote stays in the field, as the reader keeps it
            // In the Unquoted state a quote fails this test and is appended as ordinary text.
            if (c == '"' && state == State::AfterQuote) {
                fields.back() += '"'; // a doubled quote stands for one
                state = State::Quoted;
            } else if (c == delimiter) {
                fields.emplace_back();
                state = State::FieldStart;
            } else if (c == '\n' || c == '\r') {
                ended = true;
            } else {
                fields.back() += c;
                state = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"')
                state = State::AfterQuote;
            else
                fields.back() += c;
            break;
        }
    }
    // False when the bytes run out first, e.g. when they were cut inside a quoted field.
    if (complete)
        *complete = ended;
    return fields;
}

// ---------------------------------------------------------------- reader

CsvReader::CsvReader(QIODevice &device, std::size_t recordLimit, char delimiter)
    : m_device(device), m_limit(recordLimit)
{
    setDelimiter(delimiter);
}

void CsvReader::setDelimiter(char delimiter)
{
    m_delimiter = delimiter;
    m_special = makeSpecial(delimiter);
}

// Reads go in after m_len while m_pos stays put, so next() later parses the same bytes; nothing is
// consumed.
std::string_view CsvReader::lookAhead(const std::function<bool(std::string_view)> &enough)
{
    if (m_failed || (m_pos == m_len && !fill()))
        return {};
    for (;;) {
        const std::string_view view(m_buffer.data() + m_pos, m_len - m_pos);
        if (m_eof || m_len == m_buffer.size() || enough(view))
            return view;
        const qint64 n = m_device.read(m_buffer.data() + m_len, qint64(m_buffer.size() - m_len));
        if (n < 0) {
            m_failed = true;
            m_error = m_device.errorString();
            return {};
        }
        // Zero bytes means end of input; the next pass returns the view.
        if (n == 0)
            m_eof = true;
        m_len += std::size_t(n);
        // m_total counts every byte read, so bytesRead() subtracts the part not yet parsed.
        m_total += n;
    }
}

std::string_view CsvReader::field(int i) const
{
    if (i < 0 || i >= size())
        return {};
    // A field spans from the previous field's end offset to its own.
    const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_data.data() + begin, m_ends[i] - begin);
}

// Only called once the buffer is fully consumed, since it overwrites it from the start. The hook
// is skipped on the very first fill.
bool CsvReader::fill()
{
    if (m_eof || m_failed)
        return false;
    if (m_buffer.empty())
        m_buffer.resize(ReadChunk);
    else if (m_beforeRead)
        m_beforeRead();
    m_pos = 0;
    m_len = 0;
    for (;;) {
        // At the start, gather three bytes (if there are so many) to look for
        // a byte-order mark; elsewhere one read is enough.
        const std::size_t wanted = m_started ? 1 : 3;
        while (m_len < wanted) {
            const qint64 n = m_device.read(m_buffer.data() + m_len, qint64(m_buffer.size() - m_len));
            if (n < 0) {
                m_failed = true;
                m_error = m_device.errorString();
                return false;
            }
            if (n == 0) {
                m_eof = true;
                break;
            }
            m_len += std::size_t(n);
            m_total += n;
        }
        if (!m_started) {
            m_started = true;
            // Checked only on the first fill; the reader then stays failed and wideEncoding()
            // reports the name.
            if (const char *wide = wideEncodingOf(m_buffer.data(), m_len)) {
                m_failed = true;
                m_wide = wide;
                m_error = QStringLiteral("the file is encoded as %1, which is not supported; "
                                         "save it as UTF-8 (\"CSV UTF-8\")")
                              .arg(QLatin1String(wide));
                return false;
            }
            // The mark is skipped by starting at 3, yet it stays counted in m_total and so in
            // bytesRead().
            if (m_len >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0) {
                m_bom = true;
                m_pos = 3;
            }
        }
        if (m_pos < m_len || m_eof)
            return m_pos < m_len;
        // Reached only when the first reads returned exactly the three mark bytes and the input
        // has not ended; the loop reads again, now wanting one byte.
        m_pos = 0; // the read held the byte-order mark alone
        m_len = 0;
    }
}

void CsvReader::append(const char *data, std::size_t n)
{
    if (m_overflow || n == 0)
        return;
    // The limit counts data bytes plus four bytes for each field end already stored. Past it, the
    // record's fields are dropped and later appends and ends are ignored until next() resets
    // m_overflow.
    if (m_data.size() + n + m_ends.size() * sizeof(std::uint32_t) > m_limit) {
        m_overflow = true;
        m_problem = Problem::TooLong;
        m_data.clear();
        m_ends.clear();
        return;
    }
    m_data.append(data, n);
}

void CsvReader::endField()
{
    if (m_overflow)
        return;
    // Counts the end about to be added.
    if (m_data.size() + (m_ends.size() + 1) * sizeof(std::uint32_t) > m_limit) {
        m_overflow = true;
        m_problem = Problem::TooLong;
        m_data.clear();
        m_ends.clear();
        return;
    }
    m_ends.push_back(static_cast<std::uint32_t>(m_data.size()));
}

qint64 CsvReader::lastLine() const
{
    // A line break already advanced m_line to the line after the record.
    if (m_endedByBreak)
        return m_line - 1;
    // At the end of the input: a quoted field that swallowed the last line
    // break ends on the line before.
    return !m_data.empty() && (m_data.back() == '\n' || m_data.back() == '\r') ? m_line - 1 : m_line;
}

bool CsvReader::holdsByteOrderMark() const
{
    // Searches every field of the record at once, since m_data holds them back to back.
    return m_data.find("\xEF\xBB\xBF") != std::string::npos;
}

bool CsvReader::next()
{
    if (m_failed)
        return false;
    m_data.clear();
    m_ends.clear();
    m_sawQuote = false;
    m_overflow = false;
    m_problem = Problem::None;
    m_problemField = -1;
    m_recordLine = m_line;
    m_endedByBreak = false;

    // Keeps only the first quoting problem; its field index is the number of fields ended so far.
    auto note = [this](Problem p) {
        if (m_problem == Problem::None) {
            m_problem = p;
            m_problemField = static_cast<int>(m_ends.size());
        }
    };
    // A record ends at LF, CR LF or a lone CR.
    auto endLine = [this](char c) {
        bool pair = false;
        if (c == '\r') {
            // A CR that was the last buffered byte needs one more read to tell CR LF from a lone
            // CR.
            if (m_pos == m_len)
                fill(); // a read failure shows at the next record
            if (m_pos < m_len && m_buffer[m_pos] == '\n') {
                ++m_pos;
                pair = true;
            }
        }
        ++m_line;
        m_endedByBreak = true;
        if (!m_firstRecordDone) {
            m_firstRecordDone = true;
            // Line endings are judged from the first record only.
            m_crlf = pair;
        }
    };

    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    State state = State::FieldStart;
    // Tells the end of input before any byte of a record (no record, false) from a last record
    // without a trailing line break.
    bool consumed = false;
    for (;;) {
        if (m_pos == m_len && !fill()) {
            if (m_failed || !consumed)
                return false;
            // The input ends without a line break after the last record.
            if (state == State::Quoted)
                note(Problem::Unterminated);
            endField();
            // Set here as well so that crlf() stays false for a file whose only record has no line
            // break.
            m_firstRecordDone = true;
            return true;
        }
        consumed = true;
        const char *buf = m_buffer.data();
        switch (state) {
        case State::FieldStart:
            if (buf[m_pos] == '"') {
                ++m_pos;
                m_sawQuote = true;
                state = State::Quoted;
                break;
            }
            state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted: {
            const std::size_t start = m_pos;
            const std::array<bool, 256> &special = m_special;
            // Skips the whole run of ordinary bytes with the table and appends it in one call.
            while (m_pos < m_len && !special[static_cast<unsigned char>(buf[m_pos])])
                ++m_pos;
            append(buf + start, m_pos - start);
            // When the buffer runs out inside the field, the state stays Unquoted and the loop
            // refills and carries on with the same field.
            if (m_pos == m_len)
                break;
            const char c = buf[m_pos++];
            if (c == m_delimiter) {
                endField();
                state = State::FieldStart;
            } else if (c == '"') {
                note(Problem::StrayQuote);
                append(&c, 1);
            } else {
                // Here c is CR or LF.
                endField();
                endLine(c);
                return true;
            }
            break;
        }
        case State::Quoted: {
            const std::size_t start = m_pos;
            // Everything before the next quote, delimiters and line breaks included, is field
            // text; LFs are counted so line() stays right.
            const void *quote = std::memchr(buf + m_pos, '"', m_len - m_pos);
            const std::size_t stop = quote ? std::size_t(static_cast<const char *>(quote) - buf) : m_len;
            m_line += std::count(buf + start, buf + stop, '\n');
            append(buf + start, stop - start);
            m_pos = stop;
            if (quote) {
                ++m_pos;
                state = State::AfterQuote;
            }
            break;
        }
        case State::AfterQuote: {
            const char c = buf[m_pos];
            if (c == '"') { // a doubled quote stands for one
                ++m_pos;
                append(&c, 1);
                state = State::Quoted;
            } else if (c == m_delimiter) {
                ++m_pos;
                endField();
                state = State::FieldStart;
            } else if (c == '\n' || c == '\r') {
                ++m_pos;
                endField();
                endLine(c);
                return true;
            } else {
                // The byte is not consumed: the Unquoted state reads it, so "ab"cd, gives the
                // field abcd with this problem noted.
                note(Problem::TextAfterQuote);
                state = State::Unquoted; // keep the text as part of the field
            }
            break;
        }
        }
    }
}

// ---------------------------------------------------------------- writer

CsvWriter::CsvWriter(QIODevice &device, bool crlf, char delimiter)
    : m_device(device), m_lineEnd(crlf ? "\r\n" : "\n"), m_delimiter(delimiter)
{
    // Room past the flush threshold for the record that crosses it.
    m_buffer.reserve(WriteChunk + (64 << 10));
}

CsvWriter::~CsvWriter() = default;

// Does not count as a field, so no delimiter is placed before or after it.
void CsvWriter::raw(std::string_view bytes)
{
    m_buffer.append(bytes.data(), bytes.size());
}

void CsvWriter::field(std::string_view text)
{
    separator();
    if (!csvNeedsQuotes(text, m_delimiter)) {
        m_buffer.append(text.data(), text.size());
        return;
    }
    m_buffer.push_back('"');
    // Each quote is doubled inside the surrounding quotes: a"b becomes "a""b".
    for (const char c : text) {
        if (c == '"')
            m_buffer.push_back('"');
        m_buffer.push_back(c);
    }
    m_buffer.push_back('"');
}

// No check is made; bytes that need quoting would break the record.
void CsvWriter::plainField(std::string_view text)
{
    separator();
    if (!text.empty())
        m_buffer.append(text.data(), text.size());
}

void CsvWriter::endRecord()
{
    m_buffer.append(m_lineEnd);
    // Resetting the count keeps the next record's first field free of a leading delimiter.
    m_fieldsInRecord = 0;
    // Automatic flushes happen only here, so a flush never splits a record.
    flushIfFull();
}

void CsvWriter::flushIfFull()
{
    if (m_buffer.size() >= WriteChunk)
        flush();
}

bool CsvWriter::flush()
{
    // After a failure, buffered output is discarded and each later flush reports false.
    if (m_failed) {
        m_buffer.clear();
        return false;
    }
    const char *data = m_buffer.data();
    qint64 left = qint64(m_buffer.size());
    // Writes in a loop because the device may take fewer bytes than offered.
    while (left > 0) {
        const qint64 n = m_device.write(data, left);
        // A write of zero bytes counts as a failure, since the loop would otherwise never end.
        if (n <= 0) {
            m_failed = true;
            m_error = m_device.errorString();
            break;
        }
        data += n;
        left -= n;
    }
    m_buffer.clear();
    return !m_failed;
}

} // namespace renal
