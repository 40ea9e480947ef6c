#include "app/core/datafolder.h"

#include "app/core/memoria.h"
#include "app/core/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <cctype>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace datafolder {

namespace {

bool isInstallId(const QString &text)
{
    if (text.size() != 36)
        return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != QLatin1Char('-') : !isxdigit(c.toLatin1()))
            return false;
    }
    return true;
}

enum class Moved { Yes, Kept, Failed, Absent };

#ifdef Q_OS_UNIX
// Moves one regular file. link() refuses to replace anything, so a file that
// appears at the destination meanwhile is never overwritten; only an older
// regular file found there is replaced, by rename().
Moved moveOne(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    struct stat old {};
    if (::lstat(source.constData(), &old) != 0)
        return Moved::Absent;
    if (!S_ISREG(old.st_mode))
        return Moved::Kept;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        const bool olderThere = S_ISREG(existing.st_mode)
                                && (existing.st_mtim.tv_sec < old.st_mtim.tv_sec
                                    || (existing.st_mtim.tv_sec == old.st_mtim.tv_sec
                                        && existing.st_mtim.tv_nsec < old.st_mtim.tv_nsec));
        if (!olderThere)
            return Moved::Kept;
        return ::rename(source.constData(), target.constData()) == 0 ? Moved::Yes : Moved::Failed;
    }
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Moved::Yes;
    }
    if (errno == EEXIST)
        return Moved::Kept;
    // A file system without hard links: rename() is still atomic, and the
    // destination was free a moment ago.
    return ::rename(source.constData(), target.constData()) == 0 ? Moved::Yes : Moved::Failed;
}
#else
Moved moveOne(const QString &from, const QString &to)
{
    const QFileInfo old(from);
    if (!old.exists())
        return Moved::Absent;
    if (old.isSymLink() || !old.isFile())
        return Moved::Kept;
    const QFileInfo existing(to);
    if (existing.exists()) {
        if (!existing.isFile() || existing.lastModified() >= old.lastModified())
            return Moved::Kept;
        QFile::remove(to);
    }
    return QFile::rename(from, to) ? Moved::Yes : Moved::Failed;
}
#endif

} // namespace

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QStringList ownedFileNames(const QString &legacyFolder)
{
    QStringList names{QStringLiteral("Velnora.LIC"), QStringLiteral("Velnora.CNF"), QStringLiteral("Velnora.ini"),
                      QStringLiteral("ID_VELNORA.CNT"), QStringLiteral("VELNORA_novedades.txt")};
    // The counter is named by the install ID that the old folder holds.
    QByteArray bytes;
    if (safefile::readSmallFile(QDir(legacyFolder).filePath(QStringLiteral("ID_VELNORA.CNT")), safefile::SmallFileLimit,
                                bytes)
        == safefile::ReadStatus::Ok) {
        Memoria id;
        id.setBytes(bytes);
        const QString text = id.text().trimmed();
        if (isInstallId(text))
            names << text + QStringLiteral(".TXT");
    }
    return names;
}

Migration migrateLegacyFiles(const QString &legacyFolder, const QString &programFolder)
{
    Migration result;
    // The counter's name is read from the old install-ID file before either moves.
    const QStringList names = ownedFileNames(legacyFolder);
    for (const QString &name : names) {
        switch (moveOne(QDir(legacyFolder).filePath(name), QDir(programFolder).filePath(name))) {
        case Moved::Yes:
            result.moved << name;
            break;
        case Moved::Kept:
            result.kept << name;
            break;
        case Moved::Failed:
            result.failed << name;
            break;
        case Moved::Absent:
            break;
        }
    }
    return result;
}

QString programFolder()
{
    const QString user = userDataFolder();
    const QString folder = QDir(user).filePath(QLatin1String(FolderName));
    static QMutex mutex;
    static QSet<QString> ready;
    QMutexLocker locker(&mutex);
    if (!ready.contains(folder)) {
        if (QDir().mkpath(folder)) {
            migrateLegacyFiles(user, folder);
            ready.insert(folder);
        }
    }
    return folder;
}

QString programFile(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

} // namespace datafolder
