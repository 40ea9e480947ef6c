// The launch counter, its upload and the news notice, against a real FTP
// server on 127.0.0.1.

#include "childprocess.h"
#include "fakeplatform.h"
#include "localftpserver.h"
#include "datafolder.h"

#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "news/core/tlshosts.h"
#include "news/core/usageexchange.h"
#include "news/core/usagereport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <atomic>
#include <memory>
#include <cstdio>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Id = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QByteArray NewsLink = "https://example.org/velnora/news.htm";

QByteArray newsContent(const QByteArray &date, const QByteArray &text = "New guide online",
                    const QByteArray &link = NewsLink)
{
    return date + "\r\n" + text + "\r\n" + link;
}

// The real client with short limits, so that cases of a silent server cost a
// second or two, not the production bounds.
std::unique_ptr<FtpClient> shortLimits()
{
    CurlFtpClient::Limits limits;
    limits.responseSeconds = 1;
    limits.sessionMs = 4000;
    return std::make_unique<CurlFtpClient>(limits);
}

// The question the news notice asks, in English unless `spanish`.
QString question(const QString &text, const QString &host = QStringLiteral("example.org"), bool spanish = false)
{
    return spanish ? QStringLiteral("NOVEDAD:\n") + text + QStringLiteral("\nEnlace: ") + host
                         + QStringLiteral("\n¿DESEA IR AL ENLACE?")
                   : QStringLiteral("NEWS:\n") + text + QStringLiteral("\nLink: ") + host
                         + QStringLiteral("\nGO TO THE LINK?");
}

// A text without any place to break, as the question shows it: a zero-width
// space after every UsageReport::WrapRun characters.
QString wrapped(const QString &text)
{
    QStringList pieces;
    for (qsizetype i = 0; i < text.size(); i += UsageReport::WrapRun)
        pieces << text.mid(i, UsageReport::WrapRun);
    return pieces.join(QChar(0x200B));
}

// What this process writes on standard error while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { take(); }
    QByteArray take()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
        QFile file(m_file.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

// A client whose login never ends until it is let go: an exchange that
// waits on something for ever.
class HangingClient final : public FtpClient
{
public:
    struct Control
    {
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        std::atomic<bool> gone{false};
    };
    explicit HangingClient(std::shared_ptr<Control> control) : m_control(std::move(control)) {}
    ~HangingClient() override { m_control->gone = true; }
    bool connect(const FtpSettings &) override
    {
        m_control->entered = true;
        while (!m_control->release)
            ::usleep(1000);
        return false;
    }
    bool changeDirectory(const QString &) override { return false; }
    bool store(const QString &, const QString &) override { return false; }
    bool retrieve(const QString &, const QString &, qint64) override { return false; }
    void disconnect() override {}
    QString lastError() const override { return QStringLiteral("hanging"); }

private:
    std::shared_ptr<Control> m_control;
};

} // namespace

class TestUsageReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstAndLaterExchanges();
    void newsAnswer_data();
    void newsAnswer();
    void newsDates_data();
    void newsDates();
    void newsFile_data();
    void newsFile();
    void counterFirstLine_data();
    void counterFirstLine();
    void localeWord_data();
    void localeWord();
    void tamperedInstallId_data();
    void tamperedInstallId();
    void unreadableLocalFiles_data();
    void unreadableLocalFiles();
    void damagedLocalFiles_data();
    void damagedLocalFiles();
    void failedCounterWriteKeepsCount();
    void launchesCountedUnderLock();
    void serverTrouble_data();
    void serverTrouble();
    void refusedUploadStillOffersNews();
    void installIdForm();

    // The news download place.
    void newsDownloadLeavesOtherFilesAlone();
    // The lock file.
    void lockEntries_data();
    void lockEntries();
    void closingWaitsAtMostTheBound();
    void closingWaitsForAnExchangeThatEnds();
    // The news date.
    void readNewsDate_data();
    void readNewsDate();
    void newsDateAcrossLocales_data();
    void newsDateAcrossLocales();
    // The news question.
    void questionNamesTheHost_data();
    void questionNamesTheHost();
    void newsTextCleaned_data();
    void newsTextCleaned();
    void longRunsBroken_data();
    void longRunsBroken();
    // TLS.
    void tlsModes_data();
    void tlsModes();
    void tlsHostsFile();
    void unreadableTlsHostsFailClosed_data();
    void unreadableTlsHostsFailClosed();
    void localFilesAreTheUsersAlone();
    void tlsRequiredFromSettingsFile();

private:
    void configure(const QString &server, const QString &password = QLatin1String(LocalFtpServer::Password));
    bool exchange(bool mostrarNoticias = true);
    QByteArray counterOnDisk() const;
    QStringList remoteCounters(const LocalFtpServer &server) const;
    QString installId() const;

    std::unique_ptr<DataFolder> m_data;
    std::unique_ptr<LocalFtpServer> m_server;
    std::optional<Settings::Tls> m_tls; // [ftp] tls for exchange(); the default when unset
    UsageReport::ClientFactory m_factory = shortLimits;
    FakePlatform m_platform;
    Language m_language;
    Memoria m_memoria;
};

void TestUsageReport::initTestCase()
{
    m_server = std::make_unique<LocalFtpServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
}

void TestUsageReport::init()
{
    // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    m_data = std::make_unique<DataFolder>();
    m_server->reset();
    m_platform = FakePlatform();
    m_language.EnEspanol = false;
    m_memoria.clear();
    m_tls.reset();
    m_factory = shortLimits;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    configure(m_server->address());
}

void TestUsageReport::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_data.reset();
}

void TestUsageReport::configure(const QString &server, const QString &password)
{
    QSettings ini(Settings::filePath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("ftp/server"), server);
    ini.setValue(QStringLiteral("ftp/user"), QLatin1String(LocalFtpServer::User));
    ini.setValue(QStringLiteral("ftp/password"), password);
    ini.sync();
}

bool TestUsageReport::exchange(bool mostrarNoticias)
{
    Settings settings = Settings::load();
    if (m_tls)
        settings.ftpTls = *m_tls;
    UsageReport report(m_platform, m_language, m_memoria, settings, mostrarNoticias, m_factory);
    const bool ok = report.FICHEROREG(QStringLiteral("VELNORA"));
    // The scratch buffer is left empty and the downloaded copy is gone.
    [&] {
        QVERIFY(m_memoria.lines().isEmpty());
        QVERIFY(QDir(m_data->programPath()).entryList({QStringLiteral("news-*.part")}, QDir::AllEntries | QDir::System).isEmpty());
    }();
    return ok;
}

QString TestUsageReport::installId() const
{
    return QString::fromUtf8(m_data->read(QStringLiteral("ID_VELNORA.CNT"))).trimmed();
}

QByteArray TestUsageReport::counterOnDisk() const
{
    return m_data->read(installId() + QStringLiteral(".TXT"));
}

QStringList TestUsageReport::remoteCounters(const LocalFtpServer &server) const
{
    return QDir(server.folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files | QDir::CaseSensitive);
}

// First acceptance, then two ordinary starts: one ID, one remote name, a
// growing count, and news only once news may be shown.
void TestUsageReport::firstAndLaterExchanges()
{
    m_server->putNews(newsContent("1/12/26"));

    QVERIFY(exchange(false));
    const QString id = installId();
    QVERIFY2(UsageReport::isInstallId(id), qPrintable(id));
    QCOMPARE(id, id.toUpper());
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QCOMPARE(remoteCounters(*m_server), QStringList{id + QStringLiteral(".TXT")});
    QFile remote(QDir(m_server->folder()).filePath(id + QStringLiteral(".TXT")));
    QVERIFY(remote.open(QIODevice::ReadOnly));
    QCOMPARE(remote.readAll(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    remote.close();
    QVERIFY(m_platform.questions.isEmpty());
    QVERIFY(!m_data->exists(QStringLiteral("VELNORA_novedades.txt")));

    m_platform.answers = {false};
    QVERIFY(exchange(true));
    QCOMPARE(installId(), id);
    QCOMPARE(counterOnDisk(), QByteArray("2\r\nLINUX\r\nENGLISH"));
    QCOMPARE(remoteCounters(*m_server), QStringList{id + QStringLiteral(".TXT")});
    QVERIFY(remote.open(QIODevice::ReadOnly));
    QCOMPARE(remote.readAll(), QByteArray("2\r\nLINUX\r\nENGLISH"));
    remote.close();
    QCOMPARE(m_platform.questions, QStringList{question(QStringLiteral("New guide online"))});

    QVERIFY(exchange(true));
    QCOMPARE(counterOnDisk(), QByteArray("3\r\nLINUX\r\nENGLISH"));
    QCOMPARE(m_platform.questions.size(), 2); // No keeps the news on offer
}

void TestUsageReport::newsAnswer_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");

    const QString english = question(QStringLiteral("New guide online"));
    const QString spanish = question(QStringLiteral("New guide online"), QStringLiteral("example.org"), true);
    QTest::newRow("English, Yes") << false << true << english;
    QTest::newRow("English, No") << false << false << english;
    QTest::newRow("Spanish, Yes") << true << true << spanish;
    QTest::newRow("Spanish, No") << true << false << spanish;
}

// Yes stores the three lines and opens the link, after which the same news
// is not offered again; No stores nothing and opens nothing.
void TestUsageReport::newsAnswer()
{
    QFETCH(bool, spanish);
    QFETCH(bool, yes);
    QFETCH(QString, question);

    m_language.EnEspanol = spanish;
    m_server->putNews(newsContent("1/12/26") + "\r\nan ignored fourth line");
    m_platform.answers = {yes};
    QVERIFY(exchange());

    QCOMPARE(m_platform.questions, QStringList{question});
    if (yes) {
        QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")),
                 newsContent("1/12/26"));
        QCOMPARE(m_platform.openedUrls, QList<QUrl>{QUrl(QString::fromLatin1(NewsLink))});
    } else {
        QVERIFY(!m_data->exists(QStringLiteral("VELNORA_novedades.txt")));
        QVERIFY(m_platform.openedUrls.isEmpty());
    }

    m_platform.answers = {false};
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions.size(), yes ? 1 : 2);
}

void TestUsageReport::newsDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored"); // null: no stored-news file
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("asked");

    // The clock of the fake platform reads 15 December 2026, 10:30. Dates are
    // day/month/year or ISO 8601 whatever the locale.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("nothing stored yet") << us << QString() << "1/12/26" << true;
    QTest::newRow("newer than stored") << us << "30/11/26" << "1/12/26" << true;
    QTest::newRow("same date") << us << "1/12/26" << "1/12/26" << false;
    QTest::newRow("older than stored") << us << "2/12/26" << "1/12/26" << false;
    QTest::newRow("four-digit years") << us << "01/12/2026" << "02/12/2026" << true;
    QTest::newRow("two-digit year is this century") << us << "31/12/99" << "1/1/26" << true;
    QTest::newRow("ISO news, day-first stored") << us << "30/11/26" << "2026-12-01" << true;
    QTest::newRow("ISO stored, day-first news, older") << us << "2026-12-02" << "1/12/26" << false;
    QTest::newRow("unreadable stored, news today") << us << "sometime" << "15/12/26" << false;
    QTest::newRow("unreadable stored, news tomorrow") << us << "sometime" << "16/12/26" << true;
    QTest::newRow("empty stored file, news today") << us << "" << "15/12/26" << false;
    QTest::newRow("unreadable news date counts as now") << us << "14/12/26" << "soon" << true;
    QTest::newRow("month first is not read") << us << "14/12/26" << "12/31/26" << true; // counts as now
    QTest::newRow("day first in Spain") << spain << "1/12/26" << "2/12/26" << true;
    QTest::newRow("day first in Spain, older") << spain << "2/12/26" << "1/12/26" << false;
}

void TestUsageReport::newsDates()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, date);
    QFETCH(bool, asked);

    QLocale::setDefault(locale);
    if (!stored.isNull())
        m_data->write(QStringLiteral("VELNORA_novedades.txt"),
                      stored.toUtf8() + "\r\nOld news\r\nhttps://example.org/old");
    m_server->putNews(newsContent(date.toUtf8()));
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions.size(), asked ? 1 : 0);
    QVERIFY(m_platform.openedUrls.isEmpty()); // answered No
}

void TestUsageReport::newsFile_data()
{
    QTest::addColumn<bool>("onServer");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shownText"); // null: nothing may be shown

    const QByteArray head = newsContent("1/12/26") + "\r\n";
    const auto padded = [&](qsizetype size) { return head + QByteArray(size - head.size(), 'x'); };

    QTest::newRow("no news file") << false << QByteArray() << QString();
    QTest::newRow("empty") << true << QByteArray() << QString();
    QTest::newRow("two lines") << true << QByteArray("1/12/26\r\nNew guide online") << QString();
    QTest::newRow("file link") << true << newsContent("1/12/26", "x", "file:///etc/passwd") << QString();
    QTest::newRow("script link") << true << newsContent("1/12/26", "x", "javascript:alert(1)") << QString();
    QTest::newRow("ftp link") << true << newsContent("1/12/26", "x", "ftp://example.org/news") << QString();
    QTest::newRow("program path") << true << newsContent("1/12/26", "x", "/usr/bin/xterm") << QString();
    QTest::newRow("web link without host") << true << newsContent("1/12/26", "x", "https://") << QString();
    QTest::newRow("one byte over the cap") << true << padded(UsageReport::NewsSizeLimit + 1) << QString();
    QTest::newRow("exactly at the cap") << true << padded(UsageReport::NewsSizeLimit)
                                        << QStringLiteral("New guide online");
    QTest::newRow("upper-case scheme") << true << newsContent("1/12/26", "x", "HTTP://EXAMPLE.ORG/N")
                                       << QStringLiteral("x"); // the host shown as example.org
    QTest::newRow("UTF-8 with byte-order mark")
        << true << QByteArray("\xEF\xBB\xBF") + newsContent("1/12/26", "Gu\xC3\xAD" "a nueva")
        << QStringLiteral("Guía nueva");
    QTest::newRow("Windows-1252 without byte-order mark")
        << true << newsContent("1/12/26", "A\xF1o nuevo: informaci\xF3n") << QStringLiteral("Año nuevo: información");
    QTest::newRow("long text cut with an ellipsis")
        << true << newsContent("1/12/26", QByteArray(5000, 'n')) << wrapped(QString(299, QLatin1Char('n')) + QChar(0x2026));
    QTest::newRow("300 characters kept whole")
        << true << newsContent("1/12/26", QByteArray(300, 'n')) << wrapped(QString(300, QLatin1Char('n')));
    QTest::newRow("controls removed, a tab becomes a space")
        << true << newsContent("1/12/26", "A\tB\x01" "C\x7F" "D\xE2\x80\xAE" "E\xE2\x81\xA6" "F\xE2\x80\x8F")
        << QStringLiteral("A BCDEF");
    QTest::newRow("LF only, markup kept as text")
        << true << QByteArray("1/12/26\n<b>bold</b> &amp;\n") + NewsLink
        << QStringLiteral("<b>bold</b> &amp;");
}

// A news file that cannot be used shows nothing, stores nothing and opens
// nothing; the counter is uploaded all the same.
void TestUsageReport::newsFile()
{
    QFETCH(bool, onServer);
    QFETCH(QByteArray, content);
    QFETCH(QString, shownText);

    if (onServer)
        m_server->putNews(content);
    m_platform.answers = {true};
    QVERIFY(exchange());

    QCOMPARE(remoteCounters(*m_server).size(), 1);
    if (shownText.isNull()) {
        QVERIFY(m_platform.questions.isEmpty());
        QVERIFY(!m_data->exists(QStringLiteral("VELNORA_novedades.txt")));
        QVERIFY(m_platform.openedUrls.isEmpty());
    } else {
        QCOMPARE(m_platform.questions, QStringList{question(shownText)});
        QCOMPARE(m_platform.openedUrls.size(), 1);
        QVERIFY(m_data->exists(QStringLiteral("VELNORA_novedades.txt")));
    }
}

void TestUsageReport::counterFirstLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("firstLine");

    QTest::newRow("a count") << QByteArray("41\r\nLINUX\r\nENGLISH") << QByteArray("42");
    QTest::newRow("not a number") << QByteArray("abc\r\nLINUX\r\nENGLISH") << QByteArray("1");
    QTest::newRow("empty file") << QByteArray() << QByteArray("1");
    QTest::newRow("empty first line") << QByteArray("\r\n5") << QByteArray("1");
    QTest::newRow("infinity") << QByteArray("inf") << QByteArray("1");
    QTest::newRow("blanks around") << QByteArray("  7  ") << QByteArray("8");
    QTest::newRow("a fraction") << QByteArray("2.5") << QByteArray("3.5");
    QTest::newRow("large") << QByteArray("999999999999") << QByteArray("1000000000000");
}

void TestUsageReport::counterFirstLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, firstLine);

    m_data->write(QStringLiteral("ID_VELNORA.CNT"), Id.toUtf8());
    m_data->write(Id + QStringLiteral(".TXT"), before);
    QVERIFY(exchange());
    QCOMPARE(installId(), Id);
    QCOMPARE(counterOnDisk(), firstLine + "\r\nLINUX\r\nENGLISH");
}

void TestUsageReport::localeWord_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("spanishInterface");
    QTest::addColumn<QByteArray>("word");

    QTest::newRow("C") << QLocale::c() << false << QByteArray("ENGLISH");
    QTest::newRow("United States, Spanish interface")
        << QLocale(QLocale::English, QLocale::UnitedStates) << true << QByteArray("ENGLISH");
    QTest::newRow("Spain, English interface") << QLocale(QLocale::Spanish, QLocale::Spain) << false
                                              << QByteArray("SPANISH");
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << false << QByteArray("SPANISH");
    QTest::newRow("France") << QLocale(QLocale::French, QLocale::France) << false << QByteArray("SPANISH");
    QTest::newRow("Mexico, decimal point") << QLocale(QLocale::Spanish, QLocale::Mexico) << true
                                           << QByteArray("ENGLISH");
}

// The third line follows the system's decimal separator, not the interface.
void TestUsageReport::localeWord()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, spanishInterface);
    QFETCH(QByteArray, word);

    QLocale::setDefault(locale);
    m_language.EnEspanol = spanishInterface;
    configure(QString());
    QVERIFY(exchange());
    QCOMPARE(counterOnDisk(), "1\r\nLINUX\r\n" + word);
    QCOMPARE(UsageReport::platformWord(), QStringLiteral("LINUX"));
}

void TestUsageReport::tamperedInstallId_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept");

    QTest::newRow("parent folder") << QByteArray("../x") << false;
    QTest::newRow("windows parent folder") << QByteArray("..\\..\\x") << false;
    QTest::newRow("absolute path") << QByteArray("/tmp/velnora-x") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("with braces") << "{" + Id.toUtf8() + "}" << false;
    QTest::newRow("second line") << Id.toUtf8() + "\r\n../x" << false;
    QTest::newRow("trailing blank") << Id.toUtf8() + " " << false;
    QTest::newRow("not hexadecimal") << QByteArray("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FG") << false;
    QTest::newRow("hyphens misplaced") << QByteArray("0F1E2D3C4-B5A-6978-8796-A5B4C3D2E1F0") << false;
    QTest::newRow("valid") << Id.toUtf8() << true;
    QTest::newRow("valid, lower case") << Id.toLower().toUtf8() << true;
    QTest::newRow("valid, one line break") << Id.toUtf8() + "\r\n" << true;
}

// An install ID that is not in the 8-4-4-4-12 form is never used as a file
// or remote name: a new one replaces it on disk.
void TestUsageReport::tamperedInstallId()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);

    m_data->write(QStringLiteral("ID_VELNORA.CNT"), content);
    QVERIFY(exchange());

    const QString id = installId();
    QVERIFY2(UsageReport::isInstallId(id), qPrintable(id));
    if (kept)
        QCOMPARE(id, QString::fromUtf8(content).trimmed());
    // Only our own files in the data folder, and nothing next to it.
    QStringList expected{QStringLiteral("ID_VELNORA.CNT"), QStringLiteral("Velnora.ini"), id + QStringLiteral(".TXT")};
    expected.sort();
    QCOMPARE(QDir(m_data->programPath()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), expected);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velnora-x.TXT")));
    QCOMPARE(remoteCounters(*m_server), QStringList{id + QStringLiteral(".TXT")});
    QCOMPARE(QDir(m_server->root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("VELNORA")});
}

void TestUsageReport::unreadableLocalFiles_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("result");
    // A folder where the install-ID file belongs cannot be replaced by one.
    QTest::newRow("install-ID file") << QStringLiteral("ID_VELNORA.CNT") << false;
    // A folder where the counter belongs counts as no counter, and the new
    // count cannot be written: nothing is sent.
    QTest::newRow("counter file") << Id + QStringLiteral(".TXT") << true;
}

// An install-ID or counter file that cannot be used stops the exchange
// before anything is sent.
void TestUsageReport::unreadableLocalFiles()
{
    QFETCH(QString, blocked);
    QFETCH(bool, result);

    if (blocked != QLatin1String("ID_VELNORA.CNT"))
        m_data->write(QStringLiteral("ID_VELNORA.CNT"), Id.toUtf8());
    QVERIFY(QDir(m_data->programPath()).mkpath(blocked)); // a folder where the file should be

    QCOMPARE(exchange(), result);
    QVERIFY(m_platform.questions.isEmpty());
    QVERIFY(m_server->logins().isEmpty());
    QVERIFY(remoteCounters(*m_server).isEmpty());
}

void TestUsageReport::damagedLocalFiles_data()
{
    QTest::addColumn<QString>("file"); // "id", "counter" or "news"
    QTest::addColumn<QString>("kind"); // "zero", "fifo" or "huge"

    for (const char *file : {"id", "counter", "news"}) {
        for (const char *kind : {"zero", "fifo", "huge"})
            QTest::addRow("%s: %s", file, kind) << QString::fromLatin1(file) << QString::fromLatin1(kind);
    }
}

// A link to /dev/zero, a FIFO or a 100 MB file in place of one of the small
// files is taken as a damaged file: as if absent, never read whole, never
// waited on; a link is replaced, its target untouched.
void TestUsageReport::damagedLocalFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);

    QString name = QStringLiteral("VELNORA_novedades.txt");
    if (file == QLatin1String("id"))
        name = QStringLiteral("ID_VELNORA.CNT");
    else if (file == QLatin1String("counter"))
        name = Id + QStringLiteral(".TXT");
    if (file != QLatin1String("id"))
        m_data->write(QStringLiteral("ID_VELNORA.CNT"), Id.toUtf8());
    const QString path = m_data->file(name);
    if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(100 * 1024 * 1024));
    }
    m_server->putNews(newsContent("1/12/26"));
    m_platform.answers = {true};

    QVERIFY(exchange());
    QVERIFY(UsageReport::isInstallId(installId()));
    if (file == QLatin1String("id"))
        QVERIFY(installId() != Id);
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    // No stored news counts as none: the news is offered and, on Yes, stored
    // in a regular file.
    QCOMPARE(m_platform.questions.size(), 1);
    QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")), newsContent("1/12/26"));
    for (const QString &written : {QStringLiteral("ID_VELNORA.CNT"), installId() + QStringLiteral(".TXT"),
                                   QStringLiteral("VELNORA_novedades.txt")}) {
        const QFileInfo info(m_data->file(written));
        QVERIFY2(info.isFile() && !info.isSymLink() && info.size() < 1000, qPrintable(written));
    }
}

// A counter that cannot be written whole (a full disk, here a file-size
// limit) keeps the old count on disk; the exchange still ends quietly.
void TestUsageReport::failedCounterWriteKeepsCount()
{
    configure(QString());
    m_data->write(QStringLiteral("ID_VELNORA.CNT"), Id.toUtf8());
    // A count whose new value is written with 301 digits: more than the
    // limit lets through, while the lock file still fits.
    const QByteArray before = "1e300\r\nLINUX\r\nENGLISH";
    m_data->write(Id + QStringLiteral(".TXT"), before);

    const Settings settings = Settings::load();
    const bool showNews = true;
    const bool childOk = runWithFileSizeLimit(200, [&] {
        UsageReport report(m_platform, m_language, m_memoria, settings, showNews);
        return report.FICHEROREG(QStringLiteral("VELNORA"));
    });
    QVERIFY(childOk);
    QCOMPARE(counterOnDisk(), before);
    QVERIFY(exchange());
    QCOMPARE(counterOnDisk(), "1" + QByteArray(300, '0') + "\r\nLINUX\r\nENGLISH");
}

// Instances started together make one install ID and lose no count; one
// that cannot get the lock within its wait counts nothing.
void TestUsageReport::launchesCountedUnderLock()
{
    configure(QString());
    const Settings settings = Settings::load();
    const int children = 4;
    const int launches = 15;
    std::vector<pid_t> pids;
    for (int c = 0; c < children; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            const bool showNews = true;
            for (int i = 0; i < launches; ++i) {
                UsageReport report(m_platform, m_language, m_memoria, settings, showNews);
                ok = report.FICHEROREG(QStringLiteral("VELNORA")) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        QVERIFY(pid > 0);
        pids.push_back(pid);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QCOMPARE(QDir(m_data->programPath()).entryList({QStringLiteral("*.TXT")}, QDir::Files).size(), 1);
    QCOMPARE(counterOnDisk(), QByteArray::number(children * launches) + "\r\nLINUX\r\nENGLISH");

    QLockFile held(m_data->file(QStringLiteral("VELNORA.lock")));
    QVERIFY(held.lock());
    QVERIFY(!exchange());
    QCOMPARE(counterOnDisk(), QByteArray::number(children * launches) + "\r\nLINUX\r\nENGLISH");
    held.unlock();
    QVERIFY(exchange());
    QCOMPARE(counterOnDisk(), QByteArray::number(children * launches + 1) + "\r\nLINUX\r\nENGLISH");
}

void TestUsageReport::serverTrouble_data()
{
    QTest::addColumn<int>("kind"); // LocalFtpServer::Kind, or -1 for no server
    QTest::addColumn<QString>("server"); // null: the started server's address
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<bool>("removeFolder");
    QTest::addColumn<bool>("uploaded");

    const int none = -1;
    QTest::newRow("no server configured") << none << "" << false << false << false;
    QTest::newRow("not a host name") << none << "bad host/x" << false << false << false;
    QTest::newRow("bad port") << none << "127.0.0.1:99999" << false << false << false;
    QTest::newRow("nothing listening") << none << "127.0.0.1:%1" << false << false << false;
    QTest::newRow("server never speaks") << int(LocalFtpServer::Kind::Stall) << QString() << false << false << false;
    QTest::newRow("wrong password") << int(LocalFtpServer::Kind::Normal) << QString() << true << false << false;
    QTest::newRow("no program folder") << int(LocalFtpServer::Kind::Normal) << QString() << false << true << false;
    QTest::newRow("server stops answering downloads")
        << int(LocalFtpServer::Kind::StallRetr) << QString() << false << false << true;
}

// Network trouble ends the exchange silently and soon; the counter on disk
// still grows.
void TestUsageReport::serverTrouble()
{
    QFETCH(int, kind);
    QFETCH(QString, server);
    QFETCH(bool, wrongPassword);
    QFETCH(bool, removeFolder);
    QFETCH(bool, uploaded);

    std::unique_ptr<LocalFtpServer> local;
    if (kind >= 0) {
        local = std::make_unique<LocalFtpServer>(LocalFtpServer::Kind(kind));
        QVERIFY2(local->start(), qPrintable(local->errorText()));
        server = local->address();
        local->putNews(newsContent("1/12/26"));
        if (removeFolder)
            QVERIFY(QDir(local->folder()).removeRecursively());
    } else if (server.contains(QLatin1String("%1"))) {
        server = server.arg(LocalFtpServer::closedPort());
    }
    configure(server, wrongPassword ? QStringLiteral("not-the-password") : QLatin1String(LocalFtpServer::Password));

    for (int run = 1; run <= 2; ++run) {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(exchange());
        // Generous: the client's bounds here are 1 s to connect and 4 s in all.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(counterOnDisk(), QByteArray::number(run) + "\r\nLINUX\r\nENGLISH");
    }
    QVERIFY(m_platform.questions.isEmpty());
    QVERIFY(m_platform.notices.isEmpty());
    if (local && local->kind() != LocalFtpServer::Kind::Stall)
        QCOMPARE(remoteCounters(*local).size(), uploaded ? 1 : 0);
}

// A server that refuses the upload still offers its news.
void TestUsageReport::refusedUploadStillOffersNews()
{
    LocalFtpServer readOnly(LocalFtpServer::Kind::ReadOnly);
    QVERIFY2(readOnly.start(), qPrintable(readOnly.errorText()));
    readOnly.putNews(newsContent("1/12/26"));
    configure(readOnly.address());

    m_platform.answers = {true};
    QVERIFY(exchange());
    QVERIFY(remoteCounters(readOnly).isEmpty());
    QCOMPARE(m_platform.questions.size(), 1);
    QCOMPARE(m_platform.openedUrls.size(), 1);
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
}

void TestUsageReport::installIdForm()
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString id = UsageReport::CreaIdInstalacion();
        QCOMPARE(id.size(), 36);
        QVERIFY2(UsageReport::isInstallId(id), qPrintable(id));
        QCOMPARE(id, id.toUpper());
        seen.insert(id);
    }
    QCOMPARE(seen.size(), 20);
}

// ------------------------------------------------------ news download place

// The news is downloaded into a temporary file of its own: a news.txt of the
// user (in the user's data folder, where earlier versions downloaded it, or
// in the program's folder), or a link of that name, is never replaced or
// deleted, and the news is offered all the same.
void TestUsageReport::newsDownloadLeavesOtherFilesAlone()
{
    const QByteArray userCopy = "my own notes\r\nnot the program's\r\n";
    const QByteArray programCopy = "another file\r\nof that name";
    {
        QFile legacy(m_data->legacyFile(QStringLiteral("news.txt")));
        QVERIFY(legacy.open(QIODevice::WriteOnly));
        legacy.write(userCopy);
    }
    m_data->write(QStringLiteral("news.txt"), programCopy);
    const QString target = m_data->legacyFile(QStringLiteral("target.txt"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("target");
    }
    QVERIFY(QFile::link(target, m_data->file(QStringLiteral("news-link.txt"))));
    m_server->putNews(newsContent("1/12/26"));

    for (int run = 0; run < 2; ++run) {
        m_platform.answers = {false};
        QVERIFY(exchange());
    }
    QCOMPARE(m_platform.questions, (QStringList{question(QStringLiteral("New guide online")),
                                                question(QStringLiteral("New guide online"))}));
    QFile legacy(m_data->legacyFile(QStringLiteral("news.txt")));
    QVERIFY(legacy.open(QIODevice::ReadOnly));
    QCOMPARE(legacy.readAll(), userCopy);
    QCOMPARE(m_data->read(QStringLiteral("news.txt")), programCopy);
    QVERIFY(QFileInfo(m_data->file(QStringLiteral("news-link.txt"))).isSymLink());
    QFile linked(target);
    QVERIFY(linked.open(QIODevice::ReadOnly));
    QCOMPARE(linked.readAll(), QByteArray("target"));
}

// ------------------------------------------------------------------- lock

void TestUsageReport::lockEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("locked");  // the count was made under the lock
    QTest::addColumn<QString>("after"); // what stands at the lock's place afterwards

    const bool root = ::geteuid() == 0;
    QTest::newRow("nothing") << "none" << true << "none";
    QTest::newRow("FIFO") << "fifo" << true << "none";
    QTest::newRow("link to /dev/zero") << "zero" << true << "none";
    QTest::newRow("dangling link") << "dangling" << true << "none";
    QTest::newRow("folder") << "folder" << false << "folder";
    // Root opens any file: the lock is taken all the same.
    QTest::newRow("unreadable file") << "unreadable" << root << "file";
    QTest::newRow("earlier version's stale lock") << "stale" << true << "file";
    QTest::newRow("large file") << "large" << true << "file";
}

// Whatever stands where the lock file belongs, the exchange neither blocks
// nor follows a link, and the launch is counted; a link or FIFO is replaced,
// a folder or a file that cannot be opened is left alone and the count is
// made without the lock.
void TestUsageReport::lockEntries()
{
    QFETCH(QString, kind);
    QFETCH(bool, locked);
    QFETCH(QString, after);

    const QString path = m_data->file(QStringLiteral("VELNORA.lock"));
    const QByteArray name = QFile::encodeName(path);
    QByteArray content;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(m_data->legacyFile(QStringLiteral("nowhere/lock")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind != QLatin1String("none")) {
        content = kind == QLatin1String("large") ? QByteArray(2 * 1024 * 1024, 'x')
                                                 : QByteArray("12345\nvelnora\nsomehost\n");
        m_data->write(QStringLiteral("VELNORA.lock"), content);
        if (kind == QLatin1String("unreadable"))
            QCOMPARE(::chmod(name.constData(), 0), 0);
    }
    m_server->putNews(newsContent("1/12/26"));

    // The window's way, with a bounded wait: an exchange that blocked would
    // fail here instead of hanging the test.
    Settings settings = Settings::load();
    UsageExchange worker(m_factory);
    std::optional<UsageReport::Outcome> outcome;
    QElapsedTimer clock;
    clock.start();
    worker.start(QStringLiteral("VELNORA"), settings, [&](const UsageReport::Outcome &o) { outcome = o; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), UsageReport::ExchangeMs + 2000);
    // Nothing was waited for: no lock was held by anyone.
    QVERIFY2(clock.elapsed() < UsageReport::LockWaitMs, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(outcome->reported);
    QCOMPARE(outcome->countLocked, locked);
    QCOMPARE(outcome->lockProblem.isEmpty(), locked);
    QCOMPARE(outcome->news.size(), 3);
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QCOMPARE(remoteCounters(*m_server).size(), 1);

    const QFileInfo entry(path);
    if (after == QLatin1String("none")) {
        QVERIFY(!entry.exists() && !entry.isSymLink());
    } else if (after == QLatin1String("folder")) {
        QVERIFY(entry.isDir() && !entry.isSymLink());
    } else {
        QVERIFY(entry.isFile() && !entry.isSymLink());
        QCOMPARE(entry.size(), qint64(content.size()));
        ::chmod(name.constData(), 0600);
        QCOMPARE(m_data->read(QStringLiteral("VELNORA.lock")), content);
    }
    QVERIFY(QFileInfo(QStringLiteral("/dev/zero")).exists());
}

// An exchange that waits on something for ever keeps the window's close
// waiting no longer than the exchange's bound; its outcome is dropped.
void TestUsageReport::closingWaitsAtMostTheBound()
{
    auto control = std::make_shared<HangingClient::Control>();
    const Settings settings = Settings::load();
    bool delivered = false;
    auto worker = std::make_unique<UsageExchange>([control] { return std::make_unique<HangingClient>(control); });
    worker->start(QStringLiteral("VELNORA"), settings, [&](const UsageReport::Outcome &) { delivered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(control->entered, 5000);

    QElapsedTimer clock;
    clock.start();
    worker.reset(); // as the window does when it closes
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited <= UsageReport::ExchangeMs + 500, qPrintable(QString::number(waited)));
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
    // The launch was counted before the login began.
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));

    control->release = true; // let the abandoned thread end
    QTRY_VERIFY_WITH_TIMEOUT(control->gone.load(), 5000);
    // The point: an outcome the ended thread might still post would arrive
    // within this time, and none may.
    QTest::qWait(50);
    QVERIFY(!delivered);
}

// An exchange that ends within its bound is waited for at close: the count
// reaches the server.
void TestUsageReport::closingWaitsForAnExchangeThatEnds()
{
    const Settings settings = Settings::load();
    bool delivered = false;
    {
        UsageExchange worker(shortLimits);
        worker.start(QStringLiteral("VELNORA"), settings, [&](const UsageReport::Outcome &) { delivered = true; });
    }
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QCOMPARE(remoteCounters(*m_server).size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!delivered);
}

// ------------------------------------------------------------------ dates

void TestUsageReport::readNewsDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: not read

    QTest::newRow("d/m/yy") << "1/12/26" << QDate(2026, 12, 1);
    QTest::newRow("dd/mm/yyyy") << "01/12/2026" << QDate(2026, 12, 1);
    QTest::newRow("d/m/yyyy") << "1/2/2026" << QDate(2026, 2, 1);
    QTest::newRow("dd/mm/yy") << "31/12/99" << QDate(1999, 12, 31);
    QTest::newRow("ISO 8601") << "2026-12-01" << QDate(2026, 12, 1);
    QTest::newRow("blanks around") << "  1/12/26 " << QDate(2026, 12, 1);
    QTest::newRow("two digits, 49 years ahead") << "1/1/75" << QDate(2075, 1, 1);
    QTest::newRow("two digits, 50 years back") << "1/1/76" << QDate(1976, 1, 1);
    QTest::newRow("month first") << "12/31/26" << QDate();
    QTest::newRow("no such day") << "31/2/26" << QDate();
    QTest::newRow("three-digit year") << "1/12/126" << QDate();
    QTest::newRow("dots") << "1.12.26" << QDate();
    QTest::newRow("hyphens, day first") << "01-12-2026" << QDate();
    QTest::newRow("ISO with one-digit month") << "2026-1-01" << QDate();
    QTest::newRow("ISO with a time") << "2026-12-01T10:00" << QDate();
    QTest::newRow("month name") << "1 Dec 2026" << QDate();
    QTest::newRow("other digits") << QString::fromUtf8("١/١٢/٢٦") << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "soon" << QDate();
}

void TestUsageReport::readNewsDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(UsageReport::readNewsDate(text, QDate(2026, 12, 15)), date);
}

void TestUsageReport::newsDateAcrossLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan);
}

// The same news file is newer, or older, for every user alike.
void TestUsageReport::newsDateAcrossLocales()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);

    const QDate today(2026, 12, 15);
    QCOMPARE(UsageReport::readNewsDate(QStringLiteral("2/11/26"), today), QDate(2026, 11, 2));
    QCOMPARE(UsageReport::readNewsDate(QStringLiteral("02/11/2026"), today), QDate(2026, 11, 2));
    QCOMPARE(UsageReport::readNewsDate(QStringLiteral("2026-11-02"), today), QDate(2026, 11, 2));
    QVERIFY(!UsageReport::readNewsDate(QStringLiteral("11/30/26"), today).isValid());

    // Stored 3 November, news 2 November: older everywhere (in a month-first
    // locale the two once read as 11 March and 11 February).
    m_data->write(QStringLiteral("VELNORA_novedades.txt"), "3/11/26\r\nOld news\r\nhttps://example.org/old");
    m_server->putNews(newsContent("2/11/26"));
    QVERIFY(exchange());
    QVERIFY(m_platform.questions.isEmpty());
    // News 4 November: newer everywhere.
    m_server->putNews(newsContent("4/11/26"));
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions.size(), 1);
    // An ISO date: 2026-11-03 is the stored date itself.
    m_server->putNews(newsContent("2026-11-03"));
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions.size(), 1);
}

// --------------------------------------------------------------- question

void TestUsageReport::questionNamesTheHost_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("host");

    QTest::newRow("plain") << "https://example.org/velnora/news.htm" << "example.org";
    QTest::newRow("upper case and a port") << "https://EXAMPLE.org:8443/x" << "example.org";
    QTest::newRow("a user name before the host") << "https://example.org@evil.example/x" << "evil.example";
    QTest::newRow("international name")
        << QString::fromUtf8("https://bücher.example/x") << QString::fromUtf8("bücher.example (xn--bcher-kva.example)");
    QTest::newRow("international name, ASCII form")
        << "https://xn--bcher-kva.example/x" << QString::fromUtf8("bücher.example (xn--bcher-kva.example)");
    // Cyrillic е, х and а look like the Latin letters.
    QTest::newRow("lookalike letters")
        << QString::fromUtf8("https://ехаmple.org/") << QString::fromUtf8("ехаmple.org (xn--mple-43d3a6i.org)");
    QTest::newRow("IPv4 address") << "http://192.0.2.7/news" << "192.0.2.7";
    QTest::newRow("IPv6 address") << "https://[2001:db8::1]:8080/" << "2001:db8::1";
}

void TestUsageReport::questionNamesTheHost()
{
    QFETCH(QString, link);
    QFETCH(QString, host);

    m_server->putNews(newsContent("1/12/26", "x", link.toUtf8()));
    m_platform.answers = {false};
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions, QStringList{question(QStringLiteral("x"), host)});
    QCOMPARE(UsageReport::linkHostText(QUrl(link)), host);
}

void TestUsageReport::newsTextCleaned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");

    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    QTest::newRow("plain") << "New guide online" << "New guide online";
    QTest::newRow("tab, CR, NEL, line separator become spaces")
        << "a\tb\rc" + u(0x85) + "d" + u(0x2028) + "e" << "a b c d e";
    QTest::newRow("C0 and C1 controls go") << "a" + u(0x01) + "b" + u(0x1B) + "c" + u(0x7F) + "d" + u(0x9B) + "e"
                                           << "abcde";
    QTest::newRow("right-to-left override") << "abc" + u(0x202E) + "txt.exe" << "abctxt.exe";
    QTest::newRow("marks and isolates") << u(0x200E) + "a" + u(0x200F) + u(0x2066) + "b" + u(0x2069) + u(0x061C)
                                        << "ab";
    QTest::newRow("embeddings and pop") << u(0x202A) + "a" + u(0x202B) + "b" + u(0x202C) + u(0x202D) << "ab";
    QTest::newRow("byte-order mark, tags") << u(0xFEFF) + "a" + u(0xE0041) + u(0xE007F) + "b" << "ab";
    QTest::newRow("lone surrogate") << "a" + QString(QChar(0xD800)) + "b" << "ab";
    QTest::newRow("kept: Arabic, emoji, no-break space, zero-width space")
        << QString::fromUtf8("مرحبا ") + u(0x1F600) + u(0xA0) + "a" + u(0x200B) + "b"
        << QString::fromUtf8("مرحبا ") + u(0x1F600) + u(0xA0) + "a" + u(0x200B) + "b";
}

// Control and bidirectional-override characters never reach the question;
// the stored news keeps the lines as they came.
void TestUsageReport::newsTextCleaned()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(UsageReport::cleanText(text), clean);
    QCOMPARE(UsageReport::shownNewsText(text), clean);
    QVERIFY(UsageReport::shownNewsText(text + QString(400, QLatin1Char('x'))).size() <= UsageReport::NewsTextLimit);

    if (text.contains(QLatin1Char('\r')) || text.contains(QChar(0x2028)) || text.contains(QChar(0x85))
        || QString::fromUtf8(text.toUtf8()) != text)
        return; // not one line of a file
    const QByteArray line = text.toUtf8();
    m_server->putNews(newsContent("1/12/26", line));
    m_platform.answers = {true};
    QVERIFY(exchange());
    QCOMPARE(m_platform.questions, QStringList{question(clean)});
    QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")), newsContent("1/12/26", line));
}

void TestUsageReport::longRunsBroken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("broken");

    const QString z(QChar(0x200B));
    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    const QString accented = QStringLiteral("e") + u(0x301);
    const QString smile = u(0x1F600);
    QTest::newRow("short") << "abcde" << "abcde";
    QTest::newRow("words") << "abcde fghij" << "abcde fghij";
    QTest::newRow("one run") << "abcdefghijkl" << "abcde" + z + "fghij" + z + "kl";
    QTest::newRow("after a space") << "abc defghijk" << "abc defgh" + z + "ijk";
    QTest::newRow("no-break space is no break") << "ab" + u(0xA0) + "cdef" << "ab" + u(0xA0) + "cd" + z + "ef";
    QTest::newRow("a zero-width space already there") << "abcd" + z + "efghi" << "abcd" + z + "efghi";
    QTest::newRow("combining marks stay with their letter") << accented.repeated(6)
                                                            << accented.repeated(5) + z + accented;
    QTest::newRow("surrogate pairs stay whole") << smile.repeated(7) << smile.repeated(5) + z + smile.repeated(2);
}

void TestUsageReport::longRunsBroken()
{
    QFETCH(QString, text);
    QFETCH(QString, broken);
    QCOMPARE(UsageReport::breakLongRuns(text, 5), broken);
}

// -------------------------------------------------------------------- TLS

void TestUsageReport::tlsModes_data()
{
    QTest::addColumn<bool>("tlsServer");  // the server offers AUTH TLS
    QTest::addColumn<int>("mode");        // Settings::Tls
    QTest::addColumn<bool>("remembered"); // the server had given a TLS login before
    QTest::addColumn<QStringList>("logins");
    QTest::addColumn<bool>("news");       // the news came (over TLS the test server sends no file)
    QTest::addColumn<bool>("rememberedAfter");

    const int required = int(Settings::Tls::Required), tryTls = int(Settings::Tls::Try), off = int(Settings::Tls::Off);
    const QStringList plain{QStringLiteral("PASS plain")}, tls{QStringLiteral("PASS tls")}, none;
    QTest::newRow("no TLS offered, try") << false << tryTls << false << plain << true << false;
    QTest::newRow("no TLS offered, required") << false << required << false << none << false << false;
    QTest::newRow("no TLS offered, off") << false << off << false << plain << true << false;
    QTest::newRow("no TLS offered by a remembered server, try") << false << tryTls << true << none << false << true;
    QTest::newRow("no TLS offered by a remembered server, required") << false << required << true << none << false << true;
    QTest::newRow("no TLS offered by a remembered server, off") << false << off << true << plain << true << true;
    QTest::newRow("TLS offered, try") << true << tryTls << false << tls << false << true;
    QTest::newRow("TLS offered, required") << true << required << false << tls << false << true;
    QTest::newRow("TLS offered, off") << true << off << false << plain << true << false;
    QTest::newRow("TLS offered by a remembered server, try") << true << tryTls << true << tls << false << true;
}

// [ftp] tls: required never sends the login in the clear, try uses TLS when
// offered and always with a server that once gave a TLS login (a session
// that would fall back to plain FTP never logs in, so it brings no news),
// off never uses TLS.
void TestUsageReport::tlsModes()
{
    QFETCH(bool, tlsServer);
    QFETCH(int, mode);
    QFETCH(bool, remembered);
    QFETCH(QStringList, logins);
    QFETCH(bool, news);
    QFETCH(bool, rememberedAfter);

    LocalFtpServer server(tlsServer ? LocalFtpServer::Kind::Tls : LocalFtpServer::Kind::Normal);
    if (!server.start() && server.tlsMissing())
        QSKIP("python3-openssl is not installed");
    QVERIFY2(server.port() > 0, qPrintable(server.errorText()));
    server.putNews(newsContent("1/12/26"));
    configure(server.address());
    const QString certificate = server.certificate();
    const UsageReport::ClientFactory trusting = [certificate] {
        CurlFtpClient::Limits limits;
        limits.responseSeconds = 1;
        limits.sessionMs = 4000;
        auto client = std::make_unique<CurlFtpClient>(limits);
        if (!certificate.isEmpty())
            client->setCaFile(certificate);
        return client;
    };
    const QString key = tlshosts::key(QStringLiteral("127.0.0.1"), server.port());
    if (remembered)
        QVERIFY(tlshosts::remember(QStringLiteral("127.0.0.1"), server.port()));

    Settings settings = Settings::load();
    settings.ftpTls = Settings::Tls(mode);
    const UsageReport::Outcome outcome = UsageReport::exchange(QStringLiteral("VELNORA"), m_memoria, settings, trusting);

    QVERIFY(outcome.reported);
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QCOMPARE(server.logins(), logins);
    QCOMPARE(outcome.usedTls, logins == QStringList{QStringLiteral("PASS tls")});
    QCOMPARE(outcome.news.size(), news ? 3 : 0);
    QCOMPARE(tlshosts::read().contains(key), rememberedAfter);
    QVERIFY(m_memoria.lines().isEmpty());
}

// The memory of TLS servers: one "host:port" a line, names in lower case,
// the user's alone; a new server goes after every byte already there. A
// link, FIFO or oversized file in its place is never replaced (it fails
// closed: see unreadableTlsHostsFailClosed).
void TestUsageReport::tlsHostsFile()
{
    QCOMPARE(tlshosts::key(QStringLiteral("FTP.Example.ORG."), 21), QStringLiteral("ftp.example.org:21"));
    QCOMPARE(tlshosts::key(QStringLiteral("::1"), 2121), QStringLiteral("[::1]:2121"));
    QCOMPARE(tlshosts::filePath(), m_data->file(QStringLiteral("ftp-tls-hosts")));

    QVERIFY(tlshosts::read().isEmpty());
    QCOMPARE(tlshosts::load().state, tlshosts::List::State::Missing);
    QVERIFY(tlshosts::remember(QStringLiteral("ftp.example.org"), 21));
    QVERIFY(tlshosts::remember(QStringLiteral("FTP.example.org"), 21));
    QVERIFY(tlshosts::remember(QStringLiteral("::1"), 2121));
    QCOMPARE(m_data->read(QStringLiteral("ftp-tls-hosts")), QByteArray("ftp.example.org:21\n[::1]:2121\n"));
    QVERIFY(tlshosts::contains(QStringLiteral("ftp.EXAMPLE.org"), 21));
    QVERIFY(!tlshosts::contains(QStringLiteral("ftp.example.org"), 2121));
    const QString path = m_data->file(QStringLiteral("ftp-tls-hosts"));
    QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Comments, repeats and a last line without its break are all kept.
    m_data->write(QStringLiteral("ftp-tls-hosts"), "# kept\na.example:21\na.example:21\nb.example:21");
    QVERIFY(tlshosts::remember(QStringLiteral("c.example"), 990));
    QCOMPARE(m_data->read(QStringLiteral("ftp-tls-hosts")),
             QByteArray("# kept\na.example:21\na.example:21\nb.example:21\nc.example:990\n"));
    QCOMPARE(tlshosts::read(), QStringList({QStringLiteral("a.example:21"), QStringLiteral("b.example:21"),
                                            QStringLiteral("c.example:990")}));

    // A list one line short of its cap takes no line that would pass it.
    QByteArray full(int(tlshosts::FileLimit) - 9, '#');
    full += "\nd.ex:21\n";
    QCOMPARE(full.size(), int(tlshosts::FileLimit));
    m_data->write(QStringLiteral("ftp-tls-hosts"), full);
    QVERIFY(!tlshosts::remember(QStringLiteral("e.example"), 21));
    QCOMPARE(m_data->read(QStringLiteral("ftp-tls-hosts")), full);
    QVERIFY(tlshosts::contains(QStringLiteral("d.ex"), 21));
}

void TestUsageReport::unreadableTlsHostsFailClosed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // the reason standard error gives
    QTest::addColumn<QStringList>("received");

    const QStringList nothing;
    QTest::newRow("none yet: a plain login") << "missing" << QString()
                                             << QStringList{QStringLiteral("USER plain"), QStringLiteral("PASS plain")};
    QTest::newRow("link to a list") << "link" << "it is a symbolic link" << nothing;
    QTest::newRow("FIFO") << "fifo" << "it is a FIFO" << nothing;
    QTest::newRow("folder") << "folder" << "it is a folder" << nothing;
    QTest::newRow("over its cap") << "large" << "it is larger than 65536 bytes" << nothing;
}

// A list that is there but cannot be read names servers no one can see:
// every server counts as one that gave a TLS login, so a plain server gets
// no USER and no PASS with tls=try; the list is left exactly as it was, and
// standard error says why once.
void TestUsageReport::unreadableTlsHostsFailClosed()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QFETCH(QStringList, received);

    QTemporaryDir elsewhere;
    const QString path = m_data->file(QStringLiteral("ftp-tls-hosts"));
    const QString target = elsewhere.filePath(QStringLiteral("hosts"));
    const QByteArray listed = "other.example:21\n";
    QByteArray large;
    for (int i = 0; large.size() <= tlshosts::FileLimit; ++i)
        large += "host" + QByteArray::number(i) + ".example:21\n";
    if (kind == QLatin1String("link")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(listed);
        file.close();
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("large")) {
        m_data->write(QStringLiteral("ftp-tls-hosts"), large);
    }
    m_server->putNews(newsContent("1/12/26"));
    m_tls = Settings::Tls::Try;

    StderrCapture err;
    QVERIFY(exchange(false));
    QVERIFY(exchange(false));
    const QString said = QString::fromLocal8Bit(err.take());

    QCOMPARE(m_server->loginCommands(), received + received);
    const QRegularExpression line(QStringLiteral("^velnora: %1: not read: %2; .*$")
                                      .arg(QRegularExpression::escape(path), QRegularExpression::escape(why)),
                                  QRegularExpression::MultilineOption);
    QCOMPARE(said.count(line), why.isEmpty() ? 0 : 1);
    QCOMPARE(counterOnDisk(), QByteArray("2\r\nLINUX\r\nENGLISH"));

    const QFileInfo after(path);
    if (kind == QLatin1String("link")) {
        QVERIFY(after.isSymLink());
        QCOMPARE(after.symLinkTarget(), target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), listed);
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(!after.isFile() && !after.isDir() && after.exists());
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(after.isDir());
    } else if (kind == QLatin1String("large")) {
        QCOMPARE(m_data->read(QStringLiteral("ftp-tls-hosts")), large);
    } else {
        QVERIFY(!after.exists()); // a plain login is not remembered
    }
}

// The files the exchange writes are the user's own: readable by the user alone.
void TestUsageReport::localFilesAreTheUsersAlone()
{
    m_server->putNews(newsContent("1/12/26"));
    m_platform.answers = {true};
    QVERIFY(exchange(true));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString &name : {QStringLiteral("ID_VELNORA.CNT"), installId() + QStringLiteral(".TXT"),
                                QStringLiteral("VELNORA_novedades.txt")}) {
        const QFileInfo file(m_data->file(name));
        QVERIFY2(file.isFile(), qPrintable(name));
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
    }
}

// `[ftp] tls=required` in the settings file: a server without TLS gets no
// login and gives no news; the launch is counted all the same.
void TestUsageReport::tlsRequiredFromSettingsFile()
{
    QVERIFY(safefile::writeFile(Settings::filePath(),
                                QStringLiteral("[ftp]\nserver=%1\nuser=%2\npassword=%3\ntls=required\n")
                                    .arg(m_server->address(), QLatin1String(LocalFtpServer::User),
                                         QLatin1String(LocalFtpServer::Password))
                                    .toUtf8()));
    QCOMPARE(Settings::load().ftpTls, Settings::Tls::Required);
    m_server->putNews(newsContent("1/12/26"));
    m_platform.answers = {true};
    QVERIFY(exchange());
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QVERIFY(m_server->logins().isEmpty());
    QVERIFY(remoteCounters(*m_server).isEmpty());
    QVERIFY(m_platform.questions.isEmpty());
}

QTEST_GUILESS_MAIN(TestUsageReport)
#include "test_usagereport.moc"
