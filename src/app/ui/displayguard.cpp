#include "app/ui/displayguard.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

struct Held
{
    QtMsgType type;
    QString text;
};

QMutex heldLock;
QList<Held> heldMessages; // the messages of the toolkit's start

void guardHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        // The only fatal error of the toolkit's start is a platform that
        // could not be initialised: no display to open a window on.
        std::fputs(DisplayGuard::message(), stderr);
        std::fflush(stderr);
        std::_Exit(DisplayGuard::ExitCode);
    }
    QMutexLocker locker(&heldLock);
    heldMessages.append({type, text});
}

} // namespace

DisplayGuard::DisplayGuard()
{
    m_previous = qInstallMessageHandler(guardHandler);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(m_previous);
    QList<Held> messages;
    {
        QMutexLocker locker(&heldLock);
        messages.swap(heldMessages);
    }
    for (const Held &m : messages)
        qt_message_output(m.type, QMessageLogContext(), m.text);
}

const char *DisplayGuard::message()
{
    return "velnora: no display: use --batch for screening without a window\n";
}
