#pragma once

#include <QString>

// The lock under which a launch is counted, so that two instances starting
// together neither make two install IDs nor lose a count.
//
// The lock file is checked like the program's other data files, and nothing
// about it can block or be followed:
//  - no entry, or a regular file: opened without following a link and
//    without waiting (O_NOFOLLOW | O_NONBLOCK), never read or written, and
//    locked with flock(); another instance's lock is waited for at most the
//    given time. A file this lock created is removed when it is released.
//    (Qt's QLockFile takes the same flock() on its file, so an earlier
//    version's lock is honoured as well.)
//  - a symbolic link, FIFO, socket or device: not a lock. The entry itself is
//    removed (a link's target is never touched, a FIFO is never opened) and
//    a regular lock file takes its place.
//  - a folder, or a file that cannot be opened (no permission): left alone;
//    the launch is counted all the same, without the lock, and the state
//    says so.
class LaunchLock
{
public:
    enum class State {
        Locked,   // held until this object goes
        Busy,     // another instance held it for the whole wait
        Unusable, // a folder or an unopenable file stands there: no lock
    };

    // Tries for at most waitMs milliseconds (never longer, whatever stands
    // at `path`).
    LaunchLock(const QString &path, int waitMs);
    ~LaunchLock();

    LaunchLock(const LaunchLock &) = delete;
    LaunchLock &operator=(const LaunchLock &) = delete;

    State state() const { return m_state; }
    // Why the lock is Unusable (or was replaced), for a report; empty otherwise.
    QString problem() const { return m_problem; }
    // A link, FIFO, socket or device stood where the lock belongs and was removed.
    bool replacedEntry() const { return m_replaced; }

private:
    QString m_path;
    State m_state = State::Unusable;
    QString m_problem;
    bool m_replaced = false;
    bool m_created = false;
    int m_fd = -1;
    void *m_fallback = nullptr; // QLockFile where there is no flock()
};
