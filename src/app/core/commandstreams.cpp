#include "app/core/commandstreams.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace app {

namespace {

#ifdef Q_OS_UNIX
// Standard input read with one read() per request, so that rows piped in are
// screened as they arrive instead of once a whole buffer has filled.
class DescriptorInput final : public QIODevice
{
public:
    explicit DescriptorInput(int fd) : m_fd(fd) {}
    bool isSequential() const override { return true; }
    int descriptor() const { return m_fd; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, data, size_t(maxSize));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return n;
        }
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int m_fd;
};

// Whether a standard stream's descriptor is closed. It is then opened on
// /dev/null, so that no file opened later takes its number (the results
// written where the messages go, say); the stream stays unused.
bool closedStandardStream(int fd)
{
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return true;
}
#endif

} // namespace

ProcessStreams::ProcessStreams()
{
#ifdef Q_OS_UNIX
    const bool inClosed = closedStandardStream(STDIN_FILENO);
    const bool outClosed = closedStandardStream(STDOUT_FILENO);
    closedStandardStream(STDERR_FILENO);
    m_in = std::make_unique<DescriptorInput>(STDIN_FILENO);
    m_in->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto out = std::make_unique<QFile>();
    out->open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_out = std::move(out);
    const bool errIsTerminal = ::isatty(STDERR_FILENO);
#else
    const bool inClosed = false;
    const bool outClosed = false;
    const bool errIsTerminal = false;
    auto in = std::make_unique<QFile>();
    in->open(stdin, QIODevice::ReadOnly);
    auto out = std::make_unique<QFile>();
    out->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_in = std::move(in);
    m_out = std::move(out);
#endif
    m_streams.in = inClosed ? nullptr : m_in.get();
    m_streams.out = outClosed ? nullptr : m_out.get();
    m_streams.err = [](const QString &line) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    };
    if (errIsTerminal) {
        // Back to the start of the line, the text, then the rest of the line cleared.
        m_streams.status = [](const QString &text) {
            const QByteArray bytes = "\r" + text.toLocal8Bit() + "\x1b[K";
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
            std::fflush(stderr);
        };
    }
}

ProcessStreams::~ProcessStreams()
{
    m_out->close();
    std::fflush(stdout);
}

int descriptorOf(QIODevice *device)
{
    if (auto *file = qobject_cast<QFile *>(device))
        return file->handle();
#ifdef Q_OS_UNIX
    if (auto *in = dynamic_cast<DescriptorInput *>(device))
        return in->descriptor();
#endif
    return -1;
}

} // namespace app
