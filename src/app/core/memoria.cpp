/*
 * Holds text as a list of lines: CR LF, a lone CR and LF all end a line, and the lines are joined
 * back with CR LF when saved or copied. decode chooses an encoding in order: one Qt recognizes
 * from the data, else strict UTF-8, else a one-byte-per-character Windows-1252 mapping, so any
 * bytes yield some text. read clears the list first, so a failed read leaves it empty.
 */
#include "app/core/memoria.h"

#include "app/core/platform.h"

#include <QStringDecoder>

namespace {

QStringList splitLines(const QString &text)
{
    // CR LF is replaced before lone CRs, so it counts as one break rather than two.
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text gives no lines rather than one empty line.
    if (normal.isEmpty())
        return {};
    // One trailing line break does not start another line.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    return normal.split(QLatin1Char('\n'));
}

// Windows-1252: Latin-1 with printable characters in 0x80..0x9F; the five
// unassigned bytes keep their Latin-1 control characters.
QString decodeWindows1252(const QByteArray &bytes)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Each byte maps to exactly one UTF-16 unit, so the string has the same length as the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace

void Memoria::clear()
{
    m_lines.clear();
}

void Memoria::setText(const QString &text)
{
    m_lines = splitLines(text);
}

void Memoria::append(const QString &line)
{
    m_lines.append(line);
}

QString Memoria::text() const
{
    return m_lines.join(QLatin1String("\r\n"));
}

QString Memoria::decode(const QByteArray &bytes)
{
    QString text;
    // Used when Qt identifies the encoding from the start of the data.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        text = decoder.decode(bytes);
    } else {
        // Stateless, so hasError covers the whole input after a single decode call.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = decodeWindows1252(bytes);
    }
    // A byte-order mark decoded as a character is dropped, so it never becomes part of the first
    // line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

void Memoria::setBytes(const QByteArray &bytes)
{
    m_lines = splitLines(decode(bytes));
}

safefile::ReadStatus Memoria::read(const QString &path, qint64 maxBytes)
{
    m_lines.clear();
    QByteArray bytes;
    const safefile::ReadStatus status = safefile::readSmallFile(path, maxBytes, bytes);
    if (status == safefile::ReadStatus::Ok)
        setBytes(bytes);
    return status;
}

bool Memoria::save(const QString &path, QString *error) const
{
    return safefile::writePrivateFile(path, text().toUtf8(), error);
}

void Memoria::copyToClipboard(Platform &platform) const
{
    platform.copyToClipboard(text());
}
