/*
 * Splits the file's bytes into lines, each keeping its own line end, then sorts every line into
 * blank, comment, section header, key or other, and records for each one the index of the section
 * line above it. Lookups walk the lines from the end, so the last line of a repeated key wins, and
 * they compare names without regard to case. setValue edits one line's bytes or inserts new lines,
 * then classifies the whole list again, so each line's kind, section index and value start stay in
 * step with its text. bytes() joins text and line end back, so untouched lines come out byte for
 * byte.
 */
#include "app/core/inifile.h"

#include <QStringDecoder>

namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Blanks skipped between '=' and the value; '\n' is not among them because a line never holds one.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Takes off exactly one wrapping pair and leaves inner quotes alone; a value of a single quote
// character is shorter than two bytes and stays as it is.
QByteArray unquote(const QByteArray &trimmed)
{
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"')
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument::IniDocument(const QByteArray &bytes)
{
    // Splits on LF only, and a CR before the LF moves into the line end: "a\r\nb" gives line "a"
    // ending in CR LF and line "b" with an empty end. A trailing LF adds no empty line, and empty
    // bytes give no lines at all.
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        Line line;
        if (lf < 0) {
            line.text = bytes.mid(start);
            start = bytes.size();
        } else {
            line.text = bytes.mid(start, lf - start);
            line.end = QByteArrayLiteral("\n");
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = QByteArrayLiteral("\r\n");
            }
            start = lf + 1;
        }
        m_lines.append(line);
    }
    classify();
}

void IniDocument::classify()
{
    // Index of the latest section line; keys above any header keep -1, which sectionOf turns into
    // an empty section name.
    int section = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        Line &line = m_lines[i];
        // A byte-order mark before the first line is not part of it.
        const qsizetype offset = i == 0 && line.text.startsWith(Bom) ? Bom.size() : 0;
        const QByteArray body = line.text.mid(offset);
        const QByteArray trimmed = body.trimmed();
        // Every field is reset here, because setValue calls this again after changing text or
        // shifting lines.
        line.kind = Kind::Other;
        line.name.clear();
        line.value.clear();
        line.valueStart = 0;
        if (trimmed.isEmpty()) {
            line.kind = Kind::Blank;
        } else if (trimmed.startsWith(';') || trimmed.startsWith('#')) {
            line.kind = Kind::Comment;
        } else if (trimmed.startsWith('[') && trimmed.contains(']')) {
            line.kind = Kind::Section;
            line.name = QString::fromUtf8(trimmed.mid(1, trimmed.indexOf(']') - 1)).trimmed();
            section = int(i);
        } else if (const qsizetype eq = body.indexOf('='); eq > 0) {
            const QString key = QString::fromUtf8(body.left(eq)).trimmed();
            if (!key.isEmpty()) {
                line.kind = Kind::Key;
                line.name = key;
                // valueStart indexes the full text, so the mark's length is added back; for "key =
                // v" it skips the two blanks and lands on index 7, the v.
                qsizetype at = offset + eq + 1;
                while (at < line.text.size() && isBlank(line.text.at(at)))
                    ++at;
                line.valueStart = at;
                // The value stays as raw bytes, so a value that is not UTF-8 survives; text()
                // decodes it when it is needed.
                line.value = unquote(line.text.mid(at).trimmed());
            }
        }
        line.section = section;
    }
}

QString IniDocument::sectionOf(const Line &line) const
{
    // -1 yields an empty name, so a lookup with an empty section finds the keys above the first
    // header.
    return line.section >= 0 ? m_lines.at(line.section).name : QString();
}

QList<IniDocument::Entry> IniDocument::entries() const
{
    QList<Entry> result;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Key)
            result.append({sectionOf(line), line.name, line.value, int(i + 1)});
    }
    return result;
}

std::optional<IniDocument::Entry> IniDocument::find(const QString &section, const QString &key) const
{
    // Searches from the end, so the last line of a key set twice is the one in force.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Key && sameName(line.name, key) && sameName(sectionOf(line), section))
            return Entry{sectionOf(line), line.name, line.value, int(i + 1)};
    }
    return std::nullopt;
}

QByteArray IniDocument::newline() const
{
    // The first line end in the file sets the style for added lines; a file with no line end at
    // all gets LF.
    for (const Line &line : m_lines)
        if (!line.end.isEmpty())
            return line.end;
    return QByteArrayLiteral("\n");
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    auto oneLine = [](const QString &text) {
        return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    };
    // Refuses whatever would not read back as written: a line break anywhere, ']' in a section
    // name, '=' in a key, or a blank key.
    if (!oneLine(value) || !oneLine(section) || !oneLine(key) || section.contains(QLatin1Char(']'))
        || key.contains(QLatin1Char('=')) || key.trimmed().isEmpty())
        return false;
    const QByteArray written = quoted(value.toUtf8());

    // The line in force is rewritten from its value on.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        Line &line = m_lines[i];
        if (line.kind == Kind::Key && sameName(line.name, key) && sameName(sectionOf(line), section)) {
            // The key, the '=' and the blanks before the old value are kept; everything from
            // valueStart on, including trailing text such as "; note", is replaced, since that
            // text belonged to the value.
            line.text = line.text.left(line.valueStart) + written;
            classify();
            return true;
        }
    }

    const QByteArray end = newline();
    const QByteArray entry = key.toUtf8() + '=' + written;
    qsizetype header = -1;
    // The last header with this name is used, so in a file where the section appears twice the key
    // goes into the later one.
    for (qsizetype i = m_lines.size() - 1; i >= 0 && header < 0; --i)
        if (m_lines.at(i).kind == Kind::Section && sameName(m_lines.at(i).name, section))
            header = i;
    if (header >= 0) {
        // After the section's last key; in a section without keys, under its
        // name and the comments right below it.
        qsizetype after = header;
        // Starting point for a section with no keys: under its header and any comment lines
        // directly below it.
        while (after + 1 < m_lines.size() && m_lines.at(after + 1).kind == Kind::Comment)
            ++after;
        // Moves forward while the lines still belong to this header; each key found there pushes
        // the insertion point down to it.
        for (qsizetype i = header + 1; i < m_lines.size() && m_lines.at(i).section == header; ++i)
            if (m_lines.at(i).kind == Kind::Key)
                after = i;
        // A last line without a line end gets one, or the new entry would be joined onto it.
        if (m_lines[after].end.isEmpty())
            m_lines[after].end = end;
        m_lines.insert(after + 1, Line{entry, end});
    } else {
        // A new section goes at the end, after one blank line unless the file already ends with
        // one; an empty document gets just the header and the entry.
        if (!m_lines.isEmpty()) {
            if (m_lines.last().end.isEmpty())
                m_lines.last().end = end;
            if (m_lines.last().kind != Kind::Blank)
                m_lines.append(Line{QByteArray(), end});
        }
        m_lines.append(Line{'[' + section.toUtf8() + ']', end});
        m_lines.append(Line{entry, end});
    }
    // The insertion shifted line indexes, so every stored section index is recomputed.
    classify();
    return true;
}

QByteArray IniDocument::bytes() const
{
    QByteArray result;
    for (const Line &line : m_lines)
        result += line.text + line.end;
    return result;
}

QByteArray IniDocument::quoted(const QByteArray &value)
{
    // Quotes when trimming would change the value or when it already starts and ends with a quote;
    // such a value is wrapped once more, so reading it back takes off only the outer pair.
    if (value != value.trimmed() || unquote(value) != value)
        return '"' + value + '"';
    return value;
}

std::optional<QString> IniDocument::text(const QByteArray &value)
{
    // Stateless, so the whole value is checked in one call and hasError reports any invalid
    // sequence in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(value);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}
