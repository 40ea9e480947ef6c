/*
 * Keeps the FTP servers that have given a TLS login in a small line-per-server file, and answers
 * whether one is listed. key() builds the one form every line is compared in. readList() reads the
 * file and sorts the result into Read, Missing or Unreadable, and load(), read() and contains()
 * are thin layers over it. remember() reuses the raw bytes readList() returned so it can append a
 * line and write the file whole. Problems go to standard error through reportOnce(), which prints
 * each text only once per run.
 */
#include "news/core/tlshosts.h"

#include "app/core/datafolder.h"
#include "app/core/safefile.h"

#include <QDir>
#include <QMutex>
#include <QSet>

#include <cstdio>

namespace tlshosts {

QString key(const QString &host, int port)
{
    // Trimmed, lowercased, one trailing dot dropped, and a colon-bearing host bracketed: "
    // Example.ORG. " with 21 gives "example.org:21", "::1" with 990 gives "[::1]:990".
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

// A line on standard error, once a run for each text.
void reportOnce(const QString &line)
{
    // Shared by every thread for the whole run; the mutex guards the set as well as the write.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker locker(&mutex);
    if (reported.contains(line))
        return;
    reported.insert(line);
    const QByteArray bytes = (QStringLiteral("velnora: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

List readList(const QString &path, QByteArray &bytes)
{
    List list;
    QString error;
    QString why;
    // Missing returns silently; Damaged and Failed fall through to the report below with their
    // reason; Ok parses and returns.
    switch (safefile::readSmallFile(path, FileLimit, bytes, &error, safefile::Links::Refuse, &why)) {
    case safefile::ReadStatus::Missing:
        list.state = List::State::Missing;
        return list;
    case safefile::ReadStatus::Damaged:
        list.state = List::State::Unreadable;
        list.why = why;
        break;
    case safefile::ReadStatus::Failed:
        list.state = List::State::Unreadable;
        list.why = error;
        break;
    case safefile::ReadStatus::Ok: {
        list.state = List::State::Read;
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QString entry = line.trimmed();
            // Blank lines, '#' lines and repeats are skipped, first occurrence kept. Lines are not
            // passed through key(), so only lines already in key() form ever match.
            if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')) && !list.keys.contains(entry))
                list.keys << entry;
        }
        return list;
    }
    }
    reportOnce(QStringLiteral("%1: not read: %2; until it can be read, every FTP server counts as one that gave "
                              "a TLS login (no login without TLS), and the file is left as it is")
                   .arg(QDir::toNativeSeparators(path), list.why));
    return list;
}

} // namespace

List load(const QString &path)
{
    QByteArray bytes;
    return readList(path, bytes);
}

QStringList read(const QString &path)
{
    return load(path).keys;
}

bool contains(const QString &host, int port, const QString &path)
{
    const List list = load(path);
    // An Unreadable file answers true for any server.
    return list.state == List::State::Unreadable || list.keys.contains(key(host, port));
}

bool remember(const QString &host, int port, const QString &path)
{
    QByteArray bytes;
    const List list = readList(path, bytes);
    // What cannot be read is never replaced, least of all by less than it holds.
    if (list.state == List::State::Unreadable)
        return false;
    const QString entry = key(host, port);
    if (list.keys.contains(entry))
        return true;
    // The new line goes after every byte already there (comments, blank
    // lines, repeats), so the file never shrinks.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += entry.toUtf8() + '\n';
    // The limit applies to the whole new content: 65530 existing bytes plus an 8-byte line is
    // refused.
    if (bytes.size() > FileLimit) {
        reportOnce(QStringLiteral("%1: full (%2 KB); %3 is not remembered")
                       .arg(QDir::toNativeSeparators(path)).arg(FileLimit / 1024).arg(entry));
        return false;
    }
    return safefile::writePrivateFile(path, bytes);
}

} // namespace tlshosts
