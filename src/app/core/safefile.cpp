/*
 * Reads and writes the program's small files while guarding against links, special files and
 * partial writes. On Unix a read checks the entry with lstat or stat, opens it without blocking
 * and without following links, checks it again with fstat, and reads at most one byte past the
 * limit; the result is Missing, Damaged with a reason, or Failed. A write goes through QSaveFile:
 * a link or special file in the way is removed first, the temporary file gets mode 0600 when
 * asked, and commit checks the flush, the size and fsync before the rename. OutputFile writes a
 * results file in one of three ways: through a temporary beside it, straight into a FIFO or
 * device, or into a staging file copied in only at commit.
 */
#include "app/core/safefile.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace safefile {

namespace {

// Returns false so a caller can write return failWith(...); a null target just drops the text.
bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

#ifdef Q_OS_UNIX
QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}
#endif

} // namespace

// ------------------------------------------------------------------ reading

namespace {

#ifdef Q_OS_UNIX
// Why an entry that is not a regular file of at most maxBytes is refused.
QString refusal(const struct stat &info, qint64 maxBytes, bool link)
{
    // The link test comes first because lstat then reports the link's own mode, not a FIFO or
    // folder.
    if (link)
        return QStringLiteral("it is a symbolic link");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("it is a FIFO");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
}
#endif

// readSmallFile(); with followLinks, a symbolic link is followed to a regular
// file. `why` says why a Damaged entry was refused.
ReadStatus readChecked(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error, bool followLinks,
                       QString *why)
{
    // Cleared first, so bytes is empty on every outcome other than Ok.
    bytes.clear();
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0) {
        // ENOTDIR counts as missing too: a part of the path that is a file rather than a folder
        // means the entry cannot exist.
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::Missing;
        if (followLinks && errno == ELOOP) {
            failWith(why, QStringLiteral("it is a loop of symbolic links"));
            return ReadStatus::Damaged;
        }
        failWith(error, errnoText(errno));
        return ReadStatus::Failed;
    }
    // With lstat a symbolic link fails S_ISREG here and is reported as a link.
    if (!S_ISREG(info.st_mode) || info.st_size > maxBytes) {
        failWith(why, refusal(info, maxBytes, S_ISLNK(info.st_mode)));
        return ReadStatus::Damaged;
    }
    // Nothing blocks on open, and no link is followed unless asked, should
    // the entry have been swapped for something else since the look above.
    const int fd = ::open(name.constData(),
                          O_RDONLY | (followLinks ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT)
            return ReadStatus::Missing;
        if (code == ELOOP) {
            failWith(why, refusal(info, maxBytes, true));
            return ReadStatus::Damaged;
        }
        failWith(error, errnoText(code));
        return ReadStatus::Failed;
    }
    // The descriptor's own fstat checks the file actually being read, whatever the path pointed to
    // before.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes) {
        failWith(why, refusal(info, maxBytes, false));
        ::close(fd);
        return ReadStatus::Damaged;
    }
    // One byte more than the limit, so growth is noticed: with maxBytes 10, an eleventh byte read
    // means the file is too large.
    QByteArray data(qsizetype(maxBytes + 1), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            failWith(error, errnoText(code));
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        got += n;
        if (got > maxBytes) { // it grew while being read
            ::close(fd);
            failWith(why, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
            return ReadStatus::Damaged;
        }
    }
    ::close(fd);
    // Cuts the buffer down to the bytes actually read.
    data.truncate(qsizetype(got));
    bytes = data;
    return ReadStatus::Ok;
#else
    const QFileInfo info(path);
    // A dangling link does not exist but is still a link, so when links are not followed it is
    // Damaged rather than Missing.
    if (!info.exists() && (followLinks || !info.isSymLink()))
        return ReadStatus::Missing;
    if ((info.isSymLink() && !followLinks) || !info.isFile() || info.size() > maxBytes) {
        failWith(why, info.isSymLink() && !followLinks ? QStringLiteral("it is a symbolic link")
                      : !info.isFile()                  ? QStringLiteral("it is not a regular file")
                                                        : QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
        return ReadStatus::Damaged;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failWith(error, file.errorString());
        return ReadStatus::Failed;
    }
    // Asks for one byte past the limit, so a file that grew past it is caught below.
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        failWith(error, file.errorString());
        bytes.clear();
        return ReadStatus::Failed;
    }
    if (bytes.size() > maxBytes) {
        bytes.clear();
        failWith(why, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
        return ReadStatus::Damaged;
    }
    return ReadStatus::Ok;
#endif
}

} // namespace

ReadStatus readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    // This form never follows links and gives no reason for a Damaged result.
    return readChecked(path, maxBytes, bytes, error, false, nullptr);
}

ReadStatus readSmallFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error, Links links,
                         QString *why)
{
    return readChecked(path, maxBytes, bytes, error, links == Links::Follow, why);
}

// ------------------------------------------------------------------ writing

bool commit(QSaveFile &file, QString *error, qint64 expected)
{
    // When no size is given, the write position stands for the number of bytes written.
    if (expected < 0)
        expected = file.pos();
    // QSaveFile::commit() can report success after its last buffered write
    // failed, so the flush and the error state are checked here first.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failWith(error, reason);
    }
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    struct stat info {};
    if (fd >= 0) {
        // A regular file whose size differs from the bytes written lost part of its data; other
        // kinds of files have no size to compare.
        if (::fstat(fd, &info) != 0 || (S_ISREG(info.st_mode) && info.st_size != expected)) {
            file.cancelWriting();
            return failWith(error, QStringLiteral("only part of the data could be written"));
        }
        // fsync before the rename, so the new bytes are on disk before they take the old file's
        // place.
        if (S_ISREG(info.st_mode) && ::fsync(fd) != 0) {
            const int code = errno;
            file.cancelWriting();
            return failWith(error, errnoText(code));
        }
    }
#else
    Q_UNUSED(expected);
#endif
    if (!file.commit())
        return failWith(error, file.errorString());
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // The whole array is written as a single piece.
    return writeFile(path, 1, [&bytes](int) { return QByteArrayView(bytes); }, error);
}

namespace {

bool writeWhole(const QString &path, int count, const std::function<QByteArrayView(int)> &piece, bool ownerOnly,
                QString *error)
{
#ifdef Q_OS_UNIX
    // A link or a special file where our file belongs goes away; what it
    // points to is never written.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat does not follow links; a folder is refused, and any other non-regular entry is
    // unlinked so QSaveFile creates a new regular file instead of writing through it.
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return failWith(error, QStringLiteral("%1 is a folder").arg(path));
        if (!S_ISREG(info.st_mode) && ::unlink(name.constData()) != 0)
            return failWith(error, errnoText(errno));
    }
#endif
    QSaveFile file(path);
    // Without the fallback, a folder that refuses a temporary file makes open fail instead of
    // overwriting the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(error, file.errorString());
    if (ownerOnly) {
        // Before any byte goes in, and kept when it takes the old file's
        // place (QSaveFile would copy the old file's mode).
#ifdef Q_OS_UNIX
        if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
            const int code = errno;
            file.cancelWriting();
            return failWith(error, errnoText(code));
        }
#else
        if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failWith(error, reason);
        }
#endif
    }
    qint64 size = 0;
    // Pieces are written in order; their total size feeds commit's size check.
    for (int i = 0; i < count; ++i) {
        const QByteArrayView bytes = piece(i);
        if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failWith(error, reason);
        }
        size += bytes.size();
    }
    return commit(file, error, size);
}

} // namespace

bool writeFile(const QString &path, int count, const std::function<QByteArrayView(int)> &piece, QString *error)
{
    return writeWhole(path, count, piece, false, error);
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWhole(path, 1, [&bytes](int) { return QByteArrayView(bytes); }, true, error);
}

// -------------------------------------------------------------- output file

OutputFile::OutputFile(const QString &path) : m_path(path) {}

OutputFile::~OutputFile()
{
    // An output that was never committed is cancelled, so the partial result never replaces the
    // file.
    if (m_open)
        cancel();
}

bool OutputFile::open()
{
    const QFileInfo info(m_path);
    if (info.isDir()) {
        m_error = QStringLiteral("it is a folder");
        return false;
    }
#ifdef Q_OS_UNIX
    struct stat st {};
    // stat follows links, so a link to a FIFO or device is written directly as well.
    if (::stat(QFile::encodeName(m_path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A FIFO, a terminal, /dev/null: not a file to replace.
        m_kind = Kind::Direct;
        m_direct.setFileName(m_path);
        if (!m_direct.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            m_error = m_direct.errorString();
            return false;
        }
        m_open = true;
        return true;
    }
#endif
    m_kind = Kind::Replace;
    m_save.setFileName(m_path);
    m_save.setDirectWriteFallback(false);
    if (m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_open = true;
        return true;
    }
    const QString reason = m_save.errorString();
    // Staging is used only when the target already exists and can be written; otherwise the
    // original reason is reported.
    if (info.exists() && info.isWritable()) {
        // The folder refuses a new file beside this one: keep the results
        // aside until the run has succeeded.
        m_kind = Kind::InPlace;
        // QTemporaryFile replaces the XXXXXX with unique characters.
        m_staging.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("velnora-results-XXXXXX")));
        if (m_staging.open()) {
            m_open = true;
            return true;
        }
        m_error = QStringLiteral("%1 (its folder allows no file beside it, and no temporary file could be made: %2)")
                      .arg(reason, m_staging.errorString());
        return false;
    }
    m_error = reason;
    return false;
}

QIODevice *OutputFile::device()
{
    switch (m_kind) {
    case Kind::Replace:
        return &m_save;
    case Kind::Direct:
        return &m_direct;
    case Kind::InPlace:
        return &m_staging;
    }
    return nullptr;
}

void OutputFile::cancel()
{
    // Cleared first, so the destructor does not cancel a second time.
    m_open = false;
    switch (m_kind) {
    case Kind::Replace:
        m_save.cancelWriting();
        m_save.commit(); // after cancelWriting() this only drops the temporary file
        break;
    case Kind::Direct:
        m_direct.close();
        break;
    case Kind::InPlace:
        m_staging.close();
        m_staging.remove();
        break;
    }
}

bool OutputFile::commit()
{
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return false;
    }
    // Cleared before the outcome is known, so the destructor never cancels after a commit, whether
    // or not it succeeded.
    m_open = false;
    switch (m_kind) {
    case Kind::Replace: {
        QString reason;
        // No size is passed, so the save file's write position serves as the expected size.
        if (safefile::commit(m_save, &reason))
            return true;
        m_error = reason + QStringLiteral("; the file was left as it was");
        return false;
    }
    case Kind::Direct: {
        const bool ok = m_direct.flush() && m_direct.error() == QFileDevice::NoError;
        if (!ok)
            m_error = m_direct.errorString();
        m_direct.close();
        return ok;
    }
    case Kind::InPlace: {
        // The staging file is removed whether or not the copy succeeded.
        const bool ok = copyIntoPlace();
        m_staging.close();
        m_staging.remove();
        return ok;
    }
    }
    return false;
}

bool OutputFile::copyIntoPlace()
{
    const QString unchanged = QStringLiteral("; its folder allows no file beside it, and the file was left as it was");
    if (!m_staging.flush() || m_staging.error() != QFileDevice::NoError) {
        m_error = m_staging.errorString() + unchanged;
        return false;
    }
    // The size is read before seeking back to the start to copy.
    const qint64 size = m_staging.size();
    if (!m_staging.seek(0)) {
        m_error = m_staging.errorString() + unchanged;
        return false;
    }
#ifdef Q_OS_UNIX
    // No O_TRUNC: the old bytes stay until they are overwritten, and ftruncate below cuts off
    // whatever is left past the end.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_error = errnoText(errno) + unchanged;
        return false;
    }
    // Room for the whole result first: a full disk or a size limit is met
    // before a single byte of the old file changes.
    if (size > 0) {
        // posix_fallocate returns the error number itself; EOPNOTSUPP and EINVAL mean the file
        // system cannot reserve space, and the copy goes ahead without it.
        const int reserved = ::posix_fallocate(fd, 0, off_t(size));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            ::close(fd);
            m_error = errnoText(reserved) + unchanged;
            return false;
        }
    }
    const QString incomplete = QStringLiteral(
        "; its folder allows no file beside it, so the results were written into the file "
        "itself, which is now incomplete");
    QByteArray chunk;
    qint64 done = 0;
    while (done < size) {
        // Copies in 64 KiB chunks.
        chunk = m_staging.read(1 << 16);
        // An empty read before size bytes have been copied means the staging file could not be
        // read any further.
        if (chunk.isEmpty()) {
            ::close(fd);
            m_error = m_staging.errorString() + incomplete;
            return false;
        }
        const char *p = chunk.constData();
        qint64 left = chunk.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            // A write that reports zero bytes is treated as a full disk.
            if (n <= 0) {
                const int code = n < 0 ? errno : ENOSPC;
                ::close(fd);
                m_error = errnoText(code) + incomplete;
                return false;
            }
            p += n;
            left -= n;
        }
        done += chunk.size();
    }
    // Cuts off the tail of a longer old file: an old file of 100 bytes with a 40-byte result ends
    // at 40 bytes.
    if (::ftruncate(fd, off_t(size)) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        m_error = errnoText(code) + incomplete;
        return false;
    }
    // close can still report a write error, so its result decides success.
    if (::close(fd) != 0) {
        m_error = errnoText(errno) + incomplete;
        return false;
    }
    return true;
#else
    QFile target(m_path);
    if (!target.open(QIODevice::WriteOnly)) {
        // Nothing has been written at this point, so the message says the file was left as it was.
        m_error = target.errorString() + unchanged;
        return false;
    }
    while (!m_staging.atEnd()) {
        const QByteArray chunk = m_staging.read(1 << 16);
        if (target.write(chunk) != chunk.size()) {
            m_error = target.errorString() + QStringLiteral("; the file is now incomplete");
            return false;
        }
    }
    if (!target.flush()) {
        m_error = target.errorString() + QStringLiteral("; the file is now incomplete");
        return false;
    }
    return true;
#endif
}

} // namespace safefile
