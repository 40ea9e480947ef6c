/*
 * Holds a text as a list of lines without line breaks. Text is split on any break style and joined
 * back with CR LF between lines. Files are read with their byte-order mark choosing the encoding
 * and written as UTF-8, and the clipboard copy goes through the platform object.
 */
#include "app/memoria.h"

#include "app/platform.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

QStringList splitLines(const QString &text)
{
    // CR LF is replaced before a lone CR so that it becomes one break, not two; for example
    // "a\r\nb\r" becomes "a\nb\n" and then the lines "a" and "b".
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty text gives no lines at all, not one empty line.
    if (normal.isEmpty())
        return {};
    // One trailing line break does not start another line.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    return normal.split(QLatin1Char('\n'));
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
    // No break follows the last line, so a load of this text gives back the same lines.
    return m_lines.join(QLatin1String("\r\n"));
}

bool Memoria::load(const QString &path)
{
    m_lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // Without a byte-order mark the bytes are read as UTF-8.
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    // A mark left at the start is removed so that the first line does not begin with it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    m_lines = splitLines(text);
    return true;
}

bool Memoria::save(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text().toUtf8());
    return file.commit();
}

void Memoria::copyToClipboard(Platform &platform) const
{
    platform.copyToClipboard(text());
}
