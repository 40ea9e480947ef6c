#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// Where the usage report goes: host, port and account of the maker's server.
struct FtpSettings
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    // Required: the login is never sent without TLS, and a server that
    // offers none is a failure. Try: TLS when the server offers it, plain
    // FTP otherwise. Off: never TLS.
    enum class Tls { Required, Try, Off };
    Tls tls = Tls::Try;

    bool isConfigured() const { return !host.isEmpty() && port > 0; }

    // `server` is "host", "host:port" or "[ipv6]:port"; the port is 21 when
    // none is named. A port that is not 1..65535 leaves the result
    // unconfigured.
    static FtpSettings fromServerSetting(const QString &server, const QString &user,
                                         const QString &password);
};

// The few FTP operations the usage report needs. Every call is blocking and
// returns false on any failure; lastError() says why in a text that never
// holds the password.
class FtpClient
{
public:
    virtual ~FtpClient() = default;

    // Connects and logs in.
    virtual bool connect(const FtpSettings &settings) = 0;
    // After a successful connect: whether the login (and everything after
    // it on the control connection) went over TLS.
    virtual bool usedTls() const { return false; }
    // Changes the working directory; "/NAME" is absolute.
    virtual bool changeDirectory(const QString &path) = 0;
    // Stores a local file under a remote name in the working directory,
    // replacing any file of that name.
    virtual bool store(const QString &localPath, const QString &remoteName) = 0;
    // Retrieves a remote file of the working directory into a local file.
    // A file larger than maxBytes is a failure and leaves no local file.
    virtual bool retrieve(const QString &remoteName, const QString &localPath, qint64 maxBytes) = 0;
    virtual void disconnect() = 0;
    virtual QString lastError() const = 0;
    // Shortens the next session, from connect to the end of the goodbye, to
    // at most ms milliseconds (the caller has already used part of its time).
    virtual void limitSession(int ms) { (void)ms; }
};

// FTP on libcurl: passive mode, binary transfers, TLS as the settings' mode
// asks (by default when the server offers it, plain FTP otherwise), the
// server's certificate checked against the system's trusted authorities.
// After a TLS login the session never logs in again (not even when libcurl
// loses the control connection). Every wait is bounded, so a server that
// stops answering costs at most a few seconds in all.
class CurlFtpClient final : public FtpClient
{
public:
    struct Limits
    {
        int connectMs = 1000;      // each TCP connection (control and data)
        int responseSeconds = 2;   // any one reply of the server
        int sessionMs = 5000;      // everything from connect to the end of the goodbye
        int quitSeconds = 1;       // the goodbye at disconnect, within the session
    };

    CurlFtpClient();
    explicit CurlFtpClient(const Limits &limits);
    ~CurlFtpClient() override;

    CurlFtpClient(const CurlFtpClient &) = delete;
    CurlFtpClient &operator=(const CurlFtpClient &) = delete;

    // Trust the authorities in this PEM file instead of the system's
    // (a server with a private certificate authority).
    void setCaFile(const QString &path) { m_caFile = path; }

    bool connect(const FtpSettings &settings) override;
    bool usedTls() const override { return m_usedTls; }
    bool changeDirectory(const QString &path) override;
    bool store(const QString &localPath, const QString &remoteName) override;
    bool retrieve(const QString &remoteName, const QString &localPath, qint64 maxBytes) override;
    void disconnect() override;
    QString lastError() const override { return m_error; }
    void limitSession(int ms) override;

    // No wait for the network is longer than this; it also bounds how late
    // the client notices a data connection that libcurl did not wake for.
    static constexpr int PollCapMs = 5;

private:
    enum class Request { Login, Directory, Upload, Download };

    QString directoryUrl(const QStringList &segments) const;
    bool prepare(Request request);
    bool perform();
    bool fail(const QString &reason);
    int sessionMs() const;

    Limits m_limits;
    QString m_caFile;
    void *m_curl = nullptr; // CURL *
    void *m_multi = nullptr; // CURLM *, keeps the connection between requests
    int m_sessionLimitMs = -1;
    QString m_base;         // ftp://host:port
    QString m_password;     // only to keep it out of error texts
    QStringList m_directory;
    QElapsedTimer m_session;
    QString m_error;
    bool m_usedTls = false;   // the login's connection was under TLS
    bool m_loginSeen = false; // the login request reached its pre-request point
    char m_errorBuffer[256] = {};
    // Read by the socket callback while a request runs.
    struct SocketLimit
    {
        int connectMs = 1000;
        const QElapsedTimer *session = nullptr;
        int sessionMs = 0;
        int controlSocket = -1; // the session's control connection
        bool noNewControl = false; // once it is gone, no other (after a TLS login)
    };
    SocketLimit m_socketLimit;
    friend struct SocketAccess;
};
