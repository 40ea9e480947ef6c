#include "news/core/tlshosts.h"

#include "app/core/datafolder.h"
#include "app/core/safefile.h"

namespace tlshosts {

QString key(const QString &host, int port)
{
    QString name = host.trimmed().toLower();
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1); // "example.org." is example.org
    if (name.contains(QLatin1Char(':')))
        name = QLatin1Char('[') + name + QLatin1Char(']');
    return name + QLatin1Char(':') + QString::number(port);
}

QString filePath()
{
    return velnoraDataFile(QLatin1String(FileName));
}

namespace {

// Far more servers than one installation ever talks to.
constexpr qint64 FileLimit = 64 * 1024;

QStringList readKeys(const QString &path, safefile::ReadStatus &status)
{
    QByteArray bytes;
    status = safefile::readSmallFile(path, FileLimit, bytes);
    if (status != safefile::ReadStatus::Ok)
        return {};
    QStringList keys;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')) && !keys.contains(entry))
            keys << entry;
    }
    return keys;
}

} // namespace

QStringList read(const QString &path)
{
    safefile::ReadStatus status;
    return readKeys(path, status);
}

bool contains(const QString &host, int port, const QString &path)
{
    return read(path).contains(key(host, port));
}

bool remember(const QString &host, int port, const QString &path)
{
    safefile::ReadStatus status;
    QStringList keys = readKeys(path, status);
    // A file that is there but cannot be read is not overwritten with less
    // than it holds.
    if (status == safefile::ReadStatus::Failed)
        return false;
    const QString entry = key(host, port);
    if (keys.contains(entry))
        return true;
    keys << entry;
    return safefile::writeFile(path, (keys.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace tlshosts
