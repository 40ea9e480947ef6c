// The FTP client on libcurl against a real local server: plain and TLS
// sessions, replacing uploads, the download cap, bounded waits and a
// password that never shows.

#include "localftpserver.h"

#include "news/core/ftpclient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

FtpSettings account(const LocalFtpServer &server, const QString &password = QLatin1String(LocalFtpServer::Password))
{
    return FtpSettings::fromServerSetting(server.address(), QLatin1String(LocalFtpServer::User), password);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestFtpClient : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void serverSetting_data();
    void serverSetting();
    void plainSession();
    void retrieveCap_data();
    void retrieveCap();
    void missingFolderAndFile();
    void tlsWhenOffered();
    void untrustedCertificateSendsNoPassword();
    void tlsModes_data();
    void tlsModes();
    void passwordNeverInErrors_data();
    void passwordNeverInErrors();

private:
    QTemporaryDir m_local;
};

void TestFtpClient::serverSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("configured");

    QTest::newRow("host") << "ftp.example.org" << "ftp.example.org" << 21 << true;
    QTest::newRow("host and port") << "ftp.example.org:2121" << "ftp.example.org" << 2121 << true;
    QTest::newRow("blanks") << "  127.0.0.1:2121 " << "127.0.0.1" << 2121 << true;
    QTest::newRow("v6 with port") << "[::1]:2121" << "::1" << 2121 << true;
    QTest::newRow("v6 without port") << "[::1]" << "::1" << 21 << true;
    QTest::newRow("bare v6") << "fe80::1" << "fe80::1" << 21 << true;
    QTest::newRow("empty") << "" << "" << 21 << false;
    QTest::newRow("port zero") << "host:0" << "host" << 0 << false;
    QTest::newRow("port too high") << "host:65536" << "host" << 0 << false;
    QTest::newRow("port not a number") << "host:ftp" << "host" << 0 << false;
    QTest::newRow("unclosed bracket") << "[::1:21" << "" << 21 << false;
}

void TestFtpClient::serverSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, configured);

    const FtpSettings s = FtpSettings::fromServerSetting(setting, QStringLiteral("u"), QStringLiteral("p"));
    QCOMPARE(s.host, host);
    QCOMPARE(s.port, port);
    QCOMPARE(s.isConfigured(), configured);
    QCOMPARE(s.user, QStringLiteral("u"));
    QCOMPARE(s.password, QStringLiteral("p"));
}

// Login, folder, an upload that replaces the old copy, a download; plain
// FTP when the server offers no TLS.
void TestFtpClient::plainSession()
{
    LocalFtpServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    writeFile(QDir(server.folder()).filePath(QStringLiteral("news.txt")), "a\r\nb\r\nc");
    writeFile(QDir(server.folder()).filePath(QStringLiteral("ID.TXT")), "old copy, longer than the new one");
    const QString upload = m_local.filePath(QStringLiteral("up.txt"));
    const QString download = m_local.filePath(QStringLiteral("down.txt"));
    writeFile(upload, "7\r\nLINUX\r\nENGLISH");

    CurlFtpClient client;
    QVERIFY2(client.connect(account(server)), qPrintable(client.lastError()));
    QVERIFY(!client.usedTls());
    QVERIFY2(client.changeDirectory(QStringLiteral("/VELNORA")), qPrintable(client.lastError()));
    QVERIFY2(client.store(upload, QStringLiteral("ID.TXT")), qPrintable(client.lastError()));
    QVERIFY2(client.retrieve(QStringLiteral("news.txt"), download, 1024), qPrintable(client.lastError()));
    client.disconnect();

    QCOMPARE(readFile(QDir(server.folder()).filePath(QStringLiteral("ID.TXT"))), QByteArray("7\r\nLINUX\r\nENGLISH"));
    QCOMPARE(readFile(download), QByteArray("a\r\nb\r\nc"));
    QCOMPARE(server.logins(), QStringList{QStringLiteral("PASS plain")});
}

void TestFtpClient::retrieveCap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::newRow("under") << 100 << true;
    QTest::newRow("at the cap") << 65536 << true;
    QTest::newRow("one over") << 65537 << false;
    QTest::newRow("far over") << 1024 * 1024 << false;
}

// A file over the cap is a failure and leaves nothing behind locally.
void TestFtpClient::retrieveCap()
{
    QFETCH(int, size);
    QFETCH(bool, ok);

    LocalFtpServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    writeFile(QDir(server.folder()).filePath(QStringLiteral("news.txt")), QByteArray(size, 'n'));
    const QString download = m_local.filePath(QStringLiteral("capped.txt"));

    CurlFtpClient client;
    QVERIFY(client.connect(account(server)));
    QVERIFY(client.changeDirectory(QStringLiteral("/VELNORA")));
    QCOMPARE(client.retrieve(QStringLiteral("news.txt"), download, 65536), ok);
    QCOMPARE(QFile::exists(download), ok);
    if (ok)
        QCOMPARE(QFileInfo(download).size(), qint64(size));
}

void TestFtpClient::missingFolderAndFile()
{
    LocalFtpServer server;
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    CurlFtpClient client;
    QVERIFY(client.connect(account(server)));
    QVERIFY(!client.changeDirectory(QStringLiteral("/NOWHERE")));
    QVERIFY(client.changeDirectory(QStringLiteral("/VELNORA")));
    const QString download = m_local.filePath(QStringLiteral("missing.txt"));
    QVERIFY(!client.retrieve(QStringLiteral("news.txt"), download, 1024));
    QVERIFY(!QFile::exists(download));
    // Names that would leave the folder are refused before anything is sent.
    QVERIFY(!client.retrieve(QStringLiteral("../news.txt"), download, 1024));
    QVERIFY(!client.store(download, QStringLiteral("..")));
}

// A server that offers TLS gets a TLS session: the password travels
// encrypted. (Transfers are left out here: pyftpdlib drops a TLS data
// connection whose handshake starts before the transfer command, which is
// how this libcurl opens it.)
void TestFtpClient::tlsWhenOffered()
{
    LocalFtpServer server(LocalFtpServer::Kind::Tls);
    if (!server.start() && server.tlsMissing())
        QSKIP("python3-openssl is not installed");
    QVERIFY2(server.port() > 0, qPrintable(server.errorText()));
    QVERIFY(!server.certificate().isEmpty());

    CurlFtpClient client;
    client.setCaFile(server.certificate());
    QVERIFY2(client.connect(account(server)), qPrintable(client.lastError()));
    QVERIFY(client.usedTls());
    QVERIFY2(client.changeDirectory(QStringLiteral("/VELNORA")), qPrintable(client.lastError()));
    QVERIFY(!client.changeDirectory(QStringLiteral("/NOWHERE")));
    client.disconnect();
    QCOMPARE(server.logins(), QStringList{QStringLiteral("PASS tls")});
}

// A server that offers TLS with a certificate nobody vouches for gets no
// login at all: the client does not fall back to sending the password in
// the clear.
void TestFtpClient::untrustedCertificateSendsNoPassword()
{
    LocalFtpServer server(LocalFtpServer::Kind::Tls);
    if (!server.start() && server.tlsMissing())
        QSKIP("python3-openssl is not installed");
    QVERIFY2(server.port() > 0, qPrintable(server.errorText()));
    CurlFtpClient client;
    QVERIFY(!client.connect(account(server)));
    QVERIFY(server.logins().isEmpty());
}

void TestFtpClient::tlsModes_data()
{
    QTest::addColumn<bool>("tlsServer");
    QTest::addColumn<int>("mode"); // FtpSettings::Tls
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("usedTls");
    QTest::addColumn<QStringList>("logins");

    const int required = int(FtpSettings::Tls::Required), tryTls = int(FtpSettings::Tls::Try),
              off = int(FtpSettings::Tls::Off);
    const QStringList plain{QStringLiteral("PASS plain")}, tls{QStringLiteral("PASS tls")};
    QTest::newRow("no TLS offered, required") << false << required << false << false << QStringList();
    QTest::newRow("no TLS offered, try") << false << tryTls << true << false << plain;
    QTest::newRow("no TLS offered, off") << false << off << true << false << plain;
    QTest::newRow("TLS offered, required") << true << required << true << true << tls;
    QTest::newRow("TLS offered, try") << true << tryTls << true << true << tls;
    QTest::newRow("TLS offered, off") << true << off << true << false << plain;
}

// Required never sends the login in the clear: against a server without TLS
// no password is sent at all. Off never asks for TLS. usedTls() says how the
// login went.
void TestFtpClient::tlsModes()
{
    QFETCH(bool, tlsServer);
    QFETCH(int, mode);
    QFETCH(bool, connected);
    QFETCH(bool, usedTls);
    QFETCH(QStringList, logins);

    LocalFtpServer server(tlsServer ? LocalFtpServer::Kind::Tls : LocalFtpServer::Kind::Normal);
    if (!server.start() && server.tlsMissing())
        QSKIP("python3-openssl is not installed");
    QVERIFY2(server.port() > 0, qPrintable(server.errorText()));
    CurlFtpClient client;
    if (tlsServer)
        client.setCaFile(server.certificate());
    FtpSettings settings = account(server);
    settings.tls = FtpSettings::Tls(mode);
    QCOMPARE(client.connect(settings), connected);
    QCOMPARE(client.usedTls(), usedTls);
    if (connected)
        QVERIFY2(client.changeDirectory(QStringLiteral("/VELNORA")), qPrintable(client.lastError()));
    else
        QVERIFY(!client.lastError().contains(QLatin1String(LocalFtpServer::Password)));
    client.disconnect();
    QCOMPARE(server.logins(), logins);
}

void TestFtpClient::passwordNeverInErrors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QString>("reason"); // a part of the error text
    QTest::newRow("wrong password") << int(LocalFtpServer::Kind::Normal) << true << "Login denied";
    QTest::newRow("server never speaks") << int(LocalFtpServer::Kind::Stall) << false << "";
    QTest::newRow("download never answered") << int(LocalFtpServer::Kind::StallRetr) << false << "";
}

// Every failure is reported in a text without the password, and no wait
// lasts long.
void TestFtpClient::passwordNeverInErrors()
{
    QFETCH(int, kind);
    QFETCH(bool, wrongPassword);
    QFETCH(QString, reason);

    LocalFtpServer server{LocalFtpServer::Kind(kind)};
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    const QString password = wrongPassword ? QStringLiteral("Wr0ng-but-secret") : QLatin1String(LocalFtpServer::Password);

    QElapsedTimer clock;
    clock.start();
    // Short limits: the waits are the ones under test, not their length.
    CurlFtpClient::Limits limits;
    limits.responseSeconds = 1;
    limits.sessionMs = 1500;
    CurlFtpClient client(limits);
    bool ok = client.connect(account(server, password))
              && client.changeDirectory(QStringLiteral("/VELNORA"))
              && client.retrieve(QStringLiteral("news.txt"), m_local.filePath(QStringLiteral("x")), 1024);
    QVERIFY(!ok);
    client.disconnect();
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!client.lastError().isEmpty());
    QVERIFY2(client.lastError().contains(reason), qPrintable(client.lastError()));
    QVERIFY2(!client.lastError().contains(password), qPrintable(client.lastError()));
}

QTEST_GUILESS_MAIN(TestFtpClient)
#include "test_ftpclient.moc"
