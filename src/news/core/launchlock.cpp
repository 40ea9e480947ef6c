#include "news/core/launchlock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX

namespace {

// Between two tries for a lock held by another instance.
constexpr int RetryMs = 10;

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool sameEntry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

LaunchLock::LaunchLock(const QString &path, int waitMs) : m_path(path)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray name = QFile::encodeName(path);
    const auto timeLeft = [&] { return qint64(waitMs) - clock.elapsed(); };
    const auto pause = [&] {
        const qint64 ms = std::min<qint64>(RetryMs, timeLeft());
        if (ms > 0)
            ::usleep(useconds_t(ms * 1000));
    };

    for (;;) {
        if (timeLeft() < 0) {
            m_state = State::Busy;
            return;
        }
        struct stat entry {};
        const bool exists = ::lstat(name.constData(), &entry) == 0;
        if (!exists && errno != ENOENT) {
            m_state = State::Unusable;
            m_problem = errnoText(errno);
            return;
        }
        if (exists && S_ISDIR(entry.st_mode)) {
            m_state = State::Unusable;
            m_problem = QStringLiteral("a folder stands where the lock file belongs");
            return;
        }
        if (exists && !S_ISREG(entry.st_mode)) {
            // A link, FIFO, socket or device is not a lock: the entry goes
            // (unlink never opens it nor touches a link's target).
            if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                m_state = State::Unusable;
                m_problem = QStringLiteral("the entry where the lock file belongs cannot be removed: ")
                            + errnoText(errno);
                return;
            }
            m_replaced = true;
            continue;
        }

        // Nothing blocks on open (should a FIFO appear meanwhile) and no link
        // is followed; a new file is made only where none is.
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = exists ? ::open(name.constData(), O_RDWR | flags)
                        : ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | flags, 0600);
        if (fd < 0 && exists && errno == EACCES)
            fd = ::open(name.constData(), O_RDONLY | flags); // flock() needs no write access
        if (fd < 0) {
            const int code = errno;
            if (code == EEXIST || code == ENOENT || code == ELOOP || code == ENXIO) {
                pause(); // the entry changed since the look above: look again
                continue;
            }
            m_state = State::Unusable;
            m_problem = QStringLiteral("the lock file cannot be opened: ") + errnoText(code);
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            pause();
            continue;
        }

        bool locked = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            const int code = errno;
            if (code == EINTR)
                continue;
            if (code != EWOULDBLOCK) {
                // A file system without locks.
                if (!exists)
                    ::unlink(name.constData());
                ::close(fd);
                m_state = State::Unusable;
                m_problem = QStringLiteral("the lock file cannot be locked: ") + errnoText(code);
                return;
            }
            if (timeLeft() <= 0)
                break;
            pause();
        }
        if (!locked) {
            ::close(fd);
            m_state = State::Busy;
            return;
        }
        // The instance that held it may have removed the file on release:
        // the lock is on the entry the path names now, or it is no lock.
        struct stat now {};
        if (::lstat(name.constData(), &now) != 0 || !sameEntry(now, opened)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_created = !exists;
        m_state = State::Locked;
        return;
    }
}

LaunchLock::~LaunchLock()
{
    if (m_fd < 0)
        return;
    if (m_created) {
        // Removed while still held, so that no other instance locks a file
        // that is no longer there; only the file this lock made.
        const QByteArray name = QFile::encodeName(m_path);
        struct stat now {};
        struct stat mine {};
        if (::lstat(name.constData(), &now) == 0 && ::fstat(m_fd, &mine) == 0 && sameEntry(now, mine))
            ::unlink(name.constData());
    }
    ::close(m_fd);
}

#else

LaunchLock::LaunchLock(const QString &path, int waitMs) : m_path(path)
{
    auto *lock = new QLockFile(path);
    if (lock->tryLock(waitMs)) {
        m_fallback = lock;
        m_state = State::Locked;
        return;
    }
    m_state = lock->error() == QLockFile::LockFailedError ? State::Busy : State::Unusable;
    if (m_state == State::Unusable)
        m_problem = QStringLiteral("the lock file cannot be made");
    delete lock;
}

LaunchLock::~LaunchLock()
{
    delete static_cast<QLockFile *>(m_fallback);
}

#endif
