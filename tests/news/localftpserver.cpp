/*
 * Runs a local pyftpdlib FTP server for the news tests as a python3 child process. start() builds
 * the script's arguments from the Kind, empties the temporary root and then reads the first stdout
 * lines to learn the port, the certificate path or the fact that TLS support is missing. The root
 * and a separate work folder are temporary directories owned by the object; the script writes an
 * events log into the work folder, and loginCommands and logins read that log. stop kills the
 * process and the destructor calls it. closedPort needs no server.
 */
#include "localftpserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Debian's pyftpdlib lives with the system interpreter.
QString python()
{
    // Uses the absolute interpreter when it exists, and otherwise leaves the lookup of python3 to
    // the PATH.
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(system) ? system : QStringLiteral("python3");
}

} // namespace

LocalFtpServer::LocalFtpServer(Kind kind) : m_kind(kind)
{
}

LocalFtpServer::~LocalFtpServer()
{
    stop();
}

QString LocalFtpServer::address() const
{
    // Before a successful start the port is 0, so the address ends in ":0".
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString LocalFtpServer::folder() const
{
    return QDir(root()).filePath(QStringLiteral("VELNORA"));
}

bool LocalFtpServer::start()
{
    QStringList args{QStringLiteral(VELNORA_FTP_SERVER_SCRIPT)};
    // A stalling server gets no root, account or events log, so loginCommands returns an empty
    // list for it.
    if (m_kind == Kind::Stall) {
        args << QStringLiteral("--stall");
    } else {
        args << QStringLiteral("--root") << root() << QStringLiteral("--user") << QLatin1String(User)
             << QStringLiteral("--password") << QLatin1String(Password) << QStringLiteral("--events")
             << QDir(m_work.path()).filePath(QStringLiteral("events.log"));
        if (m_kind == Kind::ReadOnly)
            args << QStringLiteral("--readonly");
        if (m_kind == Kind::StallRetr)
            args << QStringLiteral("--stall-retr");
        if (m_kind == Kind::Tls)
            args << QStringLiteral("--tls") << m_work.path();
    }
    // Runs before every start, so each run begins with an empty VELNORA folder and no events log
    // left from an earlier run.
    reset();
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python(), args);
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(20000);
    // A TLS server prints two startup lines, the port and then CERT or NOTLS; the other kinds
    // print only the port.
    const int linesWanted = m_kind == Kind::Tls ? 2 : 1;
    int linesRead = 0;
    while (linesRead < linesWanted && !deadline.hasExpired()) {
        // Stops waiting when no full line is buffered and nothing arrives before the shared
        // 20-second deadline.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (m_process.canReadLine() && linesRead < linesWanted) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("PORT ")))
                m_port = line.mid(5).toInt();
            else if (line.startsWith(QLatin1String("CERT ")))
                m_certificate = line.mid(5);
            else if (line.startsWith(QLatin1String("NOTLS")))
                m_tlsMissing = true;
            // Lines with an unknown prefix still count toward linesWanted.
            ++linesRead;
        }
    }
    // This is checked before the port, so a server that reported its port but no TLS still fails
    // with tlsMissing set.
    if (m_tlsMissing) {
        m_error = QStringLiteral("python3-openssl is not installed: no TLS server for this test");
        stop();
        return false;
    }
    // A missing PORT line leaves m_port at 0; the script's stderr is added to the error text to
    // explain why.
    if (m_port <= 0) {
        m_error = QStringLiteral("the FTP server did not start (is python3-pyftpdlib installed?): ")
                  + QString::fromUtf8(m_process.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

void LocalFtpServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The process is killed outright, and the wait is limited to 5 seconds.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QStringList LocalFtpServer::loginCommands() const
{
    QFile file(QDir(m_work.path()).filePath(QStringLiteral("events.log")));
    // With no log yet (before any start, or for the Stall kind) the result is an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList LocalFtpServer::logins() const
{
    // Keeps only the entries that begin with "PASS ", one for each login attempt.
    return loginCommands().filter(QRegularExpression(QStringLiteral("^PASS ")));
}

void LocalFtpServer::reset()
{
    QDir dir(root());
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Symlinked directories are removed as links, so their targets outside the root are left
        // alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    dir.mkpath(QStringLiteral("VELNORA"));
    QFile::remove(QDir(m_work.path()).filePath(QStringLiteral("events.log")));
}

void LocalFtpServer::putNews(const QByteArray &content)
{
    QFile file(QDir(folder()).filePath(QStringLiteral("news.txt")));
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

int LocalFtpServer::closedPort()
{
    // Bind a free port, then let it go without listening.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}
