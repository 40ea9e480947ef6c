#include "news/core/ftpclient.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

// ---------------------------------------------------------------- settings

namespace {

int parsePort(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : 0;
}

} // namespace

FtpSettings FtpSettings::fromServerSetting(const QString &server, const QString &user,
                                           const QString &password)
{
    FtpSettings result;
    result.user = user;
    result.password = password;

    const QString text = server.trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        // [v6 address] or [v6 address]:port
        const int close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return result;
        const QString rest = text.mid(close + 1);
        result.host = text.mid(1, close - 1);
        if (!rest.isEmpty())
            result.port = rest.startsWith(QLatin1Char(':')) ? parsePort(rest.mid(1)) : 0;
    } else if (text.count(QLatin1Char(':')) == 1) {
        const int colon = text.indexOf(QLatin1Char(':'));
        result.host = text.left(colon);
        result.port = parsePort(text.mid(colon + 1));
    } else {
        // A plain name, or a bare v6 address without a port.
        result.host = text;
    }
    return result;
}

// ------------------------------------------------------------------ client

struct SocketAccess
{
    static CurlFtpClient::SocketLimit *limit(void *data)
    {
        return static_cast<CurlFtpClient::SocketLimit *>(data);
    }

    // Called once the login is done and before the login request's own
    // command: notes whether the control connection is under TLS.
    static void noteLogin(void *data)
    {
        auto *client = static_cast<CurlFtpClient *>(data);
        if (client->m_loginSeen)
            return;
        client->m_loginSeen = true;
        struct curl_tlssessioninfo *info = nullptr;
        client->m_usedTls = curl_easy_getinfo(static_cast<CURL *>(client->m_curl), CURLINFO_TLS_SSL_PTR, &info) == CURLE_OK
                            && info && info->backend != CURLSSLBACKEND_NONE && info->internals;
    }
};

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Download
{
    QFile *file = nullptr;
    qint64 received = 0;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t writeToFile(char *data, size_t size, size_t count, void *userData)
{
    auto *download = static_cast<Download *>(userData);
    const qint64 bytes = qint64(size * count);
    if (download->received + bytes > download->limit) {
        download->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    if (download->file->write(data, bytes) != bytes)
        return 0;
    download->received += bytes;
    return size_t(bytes);
}

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t readFromFile(char *buffer, size_t size, size_t count, void *userData)
{
    auto *file = static_cast<QFile *>(userData);
    const qint64 got = file->read(buffer, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

#if LIBCURL_VERSION_NUM >= 0x075000
int beforeRequest(void *client, char *, char *, int, int)
{
    SocketAccess::noteLogin(client);
    return CURL_PREREQFUNC_OK;
}
#endif

#if defined(Q_OS_UNIX)
// libcurl counts its connect timeout up to the end of the login. The
// 1000 ms belong to the TCP connection alone (control and data), so the
// client connects its sockets itself and hands them over connected; the
// login is bounded by the reply and session limits instead.
curl_socket_t openConnected(void *clientData, curlsocktype, struct curl_sockaddr *address)
{
    auto *limit = SocketAccess::limit(clientData);
    // With the control connection gone, a new socket would be a new login.
    if (limit->noNewControl && limit->controlSocket < 0)
        return CURL_SOCKET_BAD;
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd < 0)
        return CURL_SOCKET_BAD;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (::connect(fd, &address->addr, address->addrlen) != 0) {
        if (errno != EINPROGRESS) {
            ::close(fd);
            return CURL_SOCKET_BAD;
        }
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const qint64 left = std::min<qint64>(limit->connectMs - waited.elapsed(),
                                                 limit->sessionMs - limit->session->elapsed());
            if (left <= 0) {
                ::close(fd);
                return CURL_SOCKET_BAD;
            }
            pollfd wanted{fd, POLLOUT, 0};
            const int ready = ::poll(&wanted, 1, int(left));
            if (ready < 0 && errno == EINTR)
                continue;
            int error = 0;
            socklen_t size = sizeof error;
            if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
                ::close(fd);
                return CURL_SOCKET_BAD;
            }
            break;
        }
    }
    // The first socket of a session is its control connection.
    if (limit->controlSocket < 0)
        limit->controlSocket = fd;
    return fd;
}

int closeSocket(void *clientData, curl_socket_t fd)
{
    auto *limit = SocketAccess::limit(clientData);
    if (limit->controlSocket == fd)
        limit->controlSocket = -1;
    return ::close(fd);
}

int alreadyConnected(void *, curl_socket_t, curlsocktype)
{
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}
#endif

QString encodeSegment(const QString &segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

CurlFtpClient::CurlFtpClient() : CurlFtpClient(Limits{}) {}

CurlFtpClient::CurlFtpClient(const Limits &limits) : m_limits(limits)
{
    initCurlOnce();
}

CurlFtpClient::~CurlFtpClient()
{
    disconnect();
}

bool CurlFtpClient::fail(const QString &reason)
{
    QString text = reason;
    if (!m_password.isEmpty())
        text.replace(m_password, QStringLiteral("***"));
    m_error = text;
    return false;
}

QString CurlFtpClient::directoryUrl(const QStringList &segments) const
{
    // A leading %2F makes the path absolute: libcurl then starts with "CWD /".
    QString url = m_base + QStringLiteral("/%2F");
    for (const QString &segment : segments)
        url += encodeSegment(segment) + QLatin1Char('/');
    return url;
}

bool CurlFtpClient::connect(const FtpSettings &settings)
{
    disconnect();
    m_error.clear();
    m_usedTls = false;
    m_loginSeen = false;
    m_password = settings.password;
    m_directory.clear();

    if (!settings.isConfigured())
        return fail(QStringLiteral("no FTP server configured"));
    QUrl base;
    base.setScheme(QStringLiteral("ftp"));
    base.setHost(settings.host, QUrl::StrictMode);
    base.setPort(settings.port);
    if (!base.isValid() || base.host().isEmpty())
        return fail(QStringLiteral("the FTP server setting is not a host name"));
    m_base = base.toString(QUrl::FullyEncoded);

    CURL *curl = curl_easy_init();
    if (!curl)
        return fail(QStringLiteral("libcurl could not start"));
    m_curl = curl;
    m_multi = curl_multi_init();
    if (!m_multi) {
        disconnect();
        return fail(QStringLiteral("libcurl could not start"));
    }
    m_session.start();

    m_errorBuffer[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_FTP));
#endif
    // Credentials go in their own options, never into the URL.
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.toUtf8().constData());
    // Passive mode: no FTPPORT. TLS as the mode asks: with Required the
    // login is never sent before AUTH TLS has succeeded.
    long useSsl = CURLUSESSL_TRY;
    if (settings.tls == FtpSettings::Tls::Required)
        useSsl = CURLUSESSL_ALL;
    else if (settings.tls == FtpSettings::Tls::Off)
        useSsl = CURLUSESSL_NONE;
    curl_easy_setopt(curl, CURLOPT_USE_SSL, useSsl);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_caFile).constData());
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_limits.responseSeconds));
#if defined(Q_OS_UNIX)
    m_socketLimit = SocketLimit{m_limits.connectMs, &m_session, sessionMs(), -1, false};
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openConnected);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &m_socketLimit);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, alreadyConnected);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &m_socketLimit);
#endif

    if (!prepare(Request::Login))
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, (m_base + QLatin1Char('/')).toUtf8().constData());
#if LIBCURL_VERSION_NUM >= 0x075000
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, beforeRequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
#endif
    const bool loggedIn = perform();
#if LIBCURL_VERSION_NUM >= 0x075000
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, nullptr);
#endif
    if (loggedIn && !m_loginSeen) {
        // No look at the connection was possible: only Required guarantees
        // TLS (libcurl fails the login otherwise).
        m_usedTls = settings.tls == FtpSettings::Tls::Required;
    }
    if (loggedIn && settings.tls == FtpSettings::Tls::Required && !m_usedTls) {
        disconnect();
        return fail(QStringLiteral("the FTP session is not protected by TLS"));
    }
    if (loggedIn && m_usedTls) {
        // A server that has given a TLS login gets no other login in this
        // session: should its control connection be lost (libcurl drops it
        // after some failed transfers and would log in anew, as Try, which a
        // man in the middle could answer without TLS), nothing more is sent.
#if defined(Q_OS_UNIX)
        m_socketLimit.noNewControl = true;
#else
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
#endif
    }
    if (!loggedIn) {
        // Nothing more can come of this session.
        const QString reason = m_error;
        disconnect();
        m_error = reason;
        m_usedTls = false;
        return false;
    }
    return true;
}

bool CurlFtpClient::prepare(Request request)
{
    if (!m_curl)
        return fail(QStringLiteral("not connected"));
    const qint64 left = sessionMs() - m_session.elapsed();
    if (left <= 0)
        return fail(QStringLiteral("the time allowed for the FTP session is used up"));

    CURL *curl = static_cast<CURL *>(m_curl);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
#if defined(Q_OS_UNIX)
    // The TCP connect keeps its own 1000 ms (openConnected); name lookup,
    // greeting and login share what is left of the session.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(left));
#else
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min<qint64>(m_limits.connectMs, left)));
#endif
    const bool noBody = request == Request::Login || request == Request::Directory;
    curl_easy_setopt(curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, request == Request::Upload ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(0));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    return true;
}

bool CurlFtpClient::perform()
{
    m_errorBuffer[0] = '\0';
    CURL *curl = static_cast<CURL *>(m_curl);
    CURLM *multi = static_cast<CURLM *>(m_multi);
    // Driven here rather than by curl_easy_perform, whose loop on Debian 12's
    // libcurl can miss the wake-up of an FTP data connection and then sits
    // out a whole second; here no wait is longer than PollCapMs. Every
    // request of the session goes through the same multi handle, which keeps
    // the control connection between requests.
    CURLcode code = CURLE_OK;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK)
        return fail(QStringLiteral("libcurl could not start the request"));
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running)
            break;
        long wait = -1;
        curl_multi_timeout(multi, &wait);
        if (wait < 0 || wait > PollCapMs)
            wait = PollCapMs;
        curl_multi_poll(multi, nullptr, 0, int(wait), nullptr);
    }
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            code = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
    if (code == CURLE_OK)
        return true;
    QString reason = QString::fromUtf8(curl_easy_strerror(code));
    const QString detail = QString::fromUtf8(m_errorBuffer).trimmed();
    if (!detail.isEmpty())
        reason += QStringLiteral(": ") + detail;
    return fail(reason);
}

bool CurlFtpClient::changeDirectory(const QString &path)
{
    QStringList segments = path.startsWith(QLatin1Char('/')) ? QStringList() : m_directory;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!isPlainName(part))
            return fail(QStringLiteral("not a plain folder name"));
        segments.append(part);
    }
    if (!prepare(Request::Directory))
        return false;
    // With no body to fetch, libcurl only walks into the folder: a missing
    // folder fails here.
    curl_easy_setopt(static_cast<CURL *>(m_curl), CURLOPT_URL, directoryUrl(segments).toUtf8().constData());
    if (!perform())
        return false;
    m_directory = segments;
    return true;
}

bool CurlFtpClient::store(const QString &localPath, const QString &remoteName)
{
    if (!isPlainName(remoteName))
        return fail(QStringLiteral("not a plain file name"));
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the file to upload"));
    if (!prepare(Request::Upload))
        return false;
    CURL *curl = static_cast<CURL *>(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, (directoryUrl(m_directory) + encodeSegment(remoteName)).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const bool ok = perform();
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    return ok;
}

bool CurlFtpClient::retrieve(const QString &remoteName, const QString &localPath, qint64 maxBytes)
{
    if (!isPlainName(remoteName))
        return fail(QStringLiteral("not a plain file name"));
    if (!prepare(Request::Download))
        return false;
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write the downloaded file"));

    Download download;
    download.file = &file;
    download.limit = maxBytes;
    CURL *curl = static_cast<CURL *>(m_curl);
    curl_easy_setopt(curl, CURLOPT_URL, (directoryUrl(m_directory) + encodeSegment(remoteName)).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    bool ok = perform();
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (download.tooLarge)
        ok = fail(QStringLiteral("the remote file is larger than %1 bytes").arg(maxBytes));
    if (ok && !file.flush())
        ok = fail(QStringLiteral("cannot write the downloaded file"));
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

void CurlFtpClient::disconnect()
{
    CURL *curl = static_cast<CURL *>(m_curl);
    CURLM *multi = static_cast<CURLM *>(m_multi);
    m_curl = nullptr;
    m_multi = nullptr;
    m_directory.clear();
    if (!curl) {
        if (multi)
            curl_multi_cleanup(multi);
        return;
    }
    // The goodbye waits for one reply at most quitSeconds and never beyond
    // the session's time; with less than a second left the control
    // connection is closed without waiting for the server at all.
    const qint64 left = sessionMs() - m_session.elapsed();
    const long quitSeconds = long(std::min<qint64>(m_limits.quitSeconds, left / 1000));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, quitSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, left)));
#if defined(Q_OS_UNIX)
    if (quitSeconds < 1 && m_socketLimit.controlSocket >= 0)
        ::shutdown(m_socketLimit.controlSocket, SHUT_RDWR);
#endif
    if (multi) {
        // The multi handle says goodbye on the kept connection when it is
        // cleaned up, with the limits of the last handle added to it.
        curl_multi_add_handle(multi, curl);
        curl_multi_remove_handle(multi, curl);
        curl_easy_cleanup(curl);
        curl_multi_cleanup(multi);
    } else {
        curl_easy_cleanup(curl);
    }
    m_socketLimit.controlSocket = -1;
}

void CurlFtpClient::limitSession(int ms)
{
    m_sessionLimitMs = std::max(0, ms);
}

int CurlFtpClient::sessionMs() const
{
    return m_sessionLimitMs >= 0 ? std::min(m_limits.sessionMs, m_sessionLimitMs) : m_limits.sessionMs;
}
