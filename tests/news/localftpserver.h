#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server on 127.0.0.1 (pyftpdlib), started on a free port with a
// temporary root and one account. Stopped (by its own process) when this
// object goes.
class LocalFtpServer
{
public:
    enum class Kind {
        Normal,     // read and write
        ReadOnly,   // uploads refused
        StallRetr,  // logs in, then never answers a download
        Tls,        // offers AUTH TLS with a self-signed certificate
        Stall,      // accepts connections and never says a word
    };

    static constexpr const char *User = "velnora";
    static constexpr const char *Password = "s3cret-Pa55w";

    explicit LocalFtpServer(Kind kind = Kind::Normal);
    ~LocalFtpServer();

    // False, with errorText(), when the server did not come up.
    bool start();
    void stop();

    Kind kind() const { return m_kind; }
    int port() const { return m_port; }
    QString address() const; // "127.0.0.1:<port>"
    QString root() const { return m_root.path(); }
    QString folder() const; // <root>/VELNORA
    QString certificate() const { return m_certificate; }
    // One line per login attempt: "PASS tls" or "PASS plain".
    QStringList logins() const;
    // Every login command received, in order: "USER plain", "PASS tls" ...
    QStringList loginCommands() const;
    QString errorText() const { return m_error; }
    // A TLS server was asked for but Python's OpenSSL binding is missing.
    bool tlsMissing() const { return m_tlsMissing; }

    // Empties the root and makes an empty VELNORA folder again.
    void reset();
    void putNews(const QByteArray &content);

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    Kind m_kind;
    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
    QString m_certificate;
    QString m_error;
    bool m_tlsMissing = false;
};
