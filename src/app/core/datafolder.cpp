#include "app/core/datafolder.h"

#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/core/safefile.h"
#include "app/core/texts.h"

#include <QDateTime>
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

// Whether two files hold the same bytes. What cannot be read whole as a small
// regular file counts as different, so that both are kept.
bool sameContent(const QString &a, const QString &b)
{
    constexpr qint64 limit = 4 * safefile::SmallFileLimit;
    QByteArray first;
    QByteArray second;
    return safefile::readSmallFile(a, limit, first) == safefile::ReadStatus::Ok
           && safefile::readSmallFile(b, limit, second) == safefile::ReadStatus::Ok && first == second;
}

#ifdef Q_OS_UNIX
QDate modificationDate(const struct stat &entry)
{
    return QDateTime::fromSecsSinceEpoch(qint64(entry.st_mtim.tv_sec)).date();
}

bool olderThan(const struct stat &a, const struct stat &b)
{
    return a.st_mtim.tv_sec < b.st_mtim.tv_sec
           || (a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec < b.st_mtim.tv_nsec);
}

// Gives the file at `from` a second name in `folder`: its dated name, never
// replacing anything. The new name, or empty when none could be made.
QString linkDated(const QString &from, const QString &folder, const QString &name, const QDate &date)
{
    const QByteArray source = QFile::encodeName(from);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString dated = datedName(name, date, attempt);
        if (::link(source.constData(), QFile::encodeName(QDir(folder).filePath(dated)).constData()) == 0)
            return dated;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Moves one regular file. link() refuses to replace anything, so a file that
// appears at the destination meanwhile is never overwritten; a different
// copy found there is kept, the older of the two under its dated name.
Moved moveOne(const QString &from, const QString &to, QString *dated)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const QString folder = QFileInfo(to).path();
    const QString name = QFileInfo(to).fileName();
    struct stat old {};
    if (::lstat(source.constData(), &old) != 0)
        return Moved::Absent;
    if (!S_ISREG(old.st_mode))
        return Moved::Kept;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            return Moved::Kept;
        if (sameContent(from, to))
            return ::unlink(source.constData()) == 0 ? Moved::Yes : Moved::Failed; // nothing is lost
        if (olderThan(existing, old)) {
            // The old folder's copy is the newer: the one already moved keeps
            // a dated name, then the newer takes the name.
            *dated = linkDated(to, folder, name, modificationDate(existing));
            if (dated->isEmpty())
                return Moved::Failed;
            return ::rename(source.constData(), target.constData()) == 0 ? Moved::Yes : Moved::Failed;
        }
        *dated = linkDated(from, folder, name, modificationDate(old));
        if (dated->isEmpty())
            return Moved::Failed;
        ::unlink(source.constData());
        return Moved::Yes;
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
// A free dated name in folder for a copy last changed on date.
QString freeDatedName(const QString &folder, const QString &name, const QDate &date)
{
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString dated = datedName(name, date, attempt);
        if (!QFileInfo::exists(QDir(folder).filePath(dated)))
            return dated;
    }
    return {};
}

Moved moveOne(const QString &from, const QString &to, QString *dated)
{
    const QFileInfo old(from);
    if (!old.exists())
        return Moved::Absent;
    if (old.isSymLink() || !old.isFile())
        return Moved::Kept;
    const QFileInfo existing(to);
    if (existing.exists()) {
        if (!existing.isFile() || existing.isSymLink())
            return Moved::Kept;
        if (sameContent(from, to))
            return QFile::remove(from) ? Moved::Yes : Moved::Failed;
        const bool olderThere = existing.lastModified() < old.lastModified();
        const QFileInfo &older = olderThere ? existing : old;
        *dated = freeDatedName(existing.path(), existing.fileName(), older.lastModified().date());
        if (dated->isEmpty())
            return Moved::Failed;
        const QString datedPath = QDir(existing.path()).filePath(*dated);
        if (olderThere)
            return QFile::rename(to, datedPath) && QFile::rename(from, to) ? Moved::Yes : Moved::Failed;
        return QFile::rename(from, datedPath) ? Moved::Yes : Moved::Failed;
    }
    return QFile::rename(from, to) ? Moved::Yes : Moved::Failed;
}
#endif

// Why HOME cannot hold the user's folders; empty when it can.
QString homeVariableProblem(const Language &language)
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return language.text(TextId::HomeNotSet);
    if (!QDir::isAbsolutePath(home))
        return language.text(TextId::HomeNotAbsolute).arg(home);
    if (QDir::cleanPath(home) == QLatin1String("/"))
        return language.text(TextId::HomeIsRoot);
    return {};
}

// Whether an XDG variable names a folder of its own (absolute, not the root).
bool namesOwnFolder(const char *variable)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) && QDir::cleanPath(value) != QLatin1String("/");
}

} // namespace

QString datedName(const QString &name, const QDate &date, int attempt)
{
    QString stamp = date.toString(Qt::ISODate);
    if (attempt > 1)
        stamp += QLatin1Char('-') + QString::number(attempt);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QLatin1Char('.') + stamp;
    return name.left(dot) + QLatin1Char('.') + stamp + name.mid(dot);
}

QString homeProblem(const Language &language)
{
    if (namesOwnFolder("XDG_DATA_HOME") && namesOwnFolder("XDG_CACHE_HOME"))
        return {};
    return homeVariableProblem(language);
}

QString homeProblemMessage(const Language &language)
{
    const QString problem = homeProblem(language);
    return problem.isEmpty() ? QString() : language.text(TextId::HomeUnusable).arg(problem);
}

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
        QString dated;
        switch (moveOne(QDir(legacyFolder).filePath(name), QDir(programFolder).filePath(name), &dated)) {
        case Moved::Yes:
            result.moved << name;
            if (!dated.isEmpty())
                result.dated << dated;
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
    if (!ready.contains(folder) && homeProblem(Language{}).isEmpty()) {
        const bool existed = QFileInfo(folder).isDir();
        if (QDir().mkpath(folder)) {
            // The user's files hold choices, a password and an identifier:
            // a folder the program makes is the user's alone.
            if (!existed)
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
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
