// The launch counter, its upload and the news notice, against a real FTP
// server on 127.0.0.1.

#include "childprocess.h"
#include "fakeplatform.h"
#include "localftpserver.h"
#include "datafolder.h"

#include "app/language.h"
#include "app/memoria.h"
#include "app/settings.h"
#include "news/usagereport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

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

private:
    void configure(const QString &server, const QString &password = QLatin1String(LocalFtpServer::Password));
    bool exchange(bool mostrarNoticias = true);
    QByteArray counterOnDisk() const;
    QStringList remoteCounters(const LocalFtpServer &server) const;
    QString installId() const;

    std::unique_ptr<DataFolder> m_data;
    std::unique_ptr<LocalFtpServer> m_server;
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
    m_data = std::make_unique<DataFolder>();
    m_server->reset();
    m_platform = FakePlatform();
    m_language.EnEspanol = false;
    m_memoria.clear();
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
    const Settings settings = Settings::load();
    UsageReport report(m_platform, m_language, m_memoria, settings, mostrarNoticias, shortLimits);
    const bool ok = report.FICHEROREG(QStringLiteral("VELNORA"));
    // The scratch buffer is left empty and the downloaded copy is gone.
    [&] {
        QVERIFY(m_memoria.lines().isEmpty());
        QVERIFY(!m_data->exists(QStringLiteral("news.txt")));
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
    m_server->putNews(newsContent("12/1/26"));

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
    QCOMPARE(m_platform.questions, QStringList{QStringLiteral("NEWS:\nNew guide online\nGO TO THE LINK?")});

    QVERIFY(exchange(true));
    QCOMPARE(counterOnDisk(), QByteArray("3\r\nLINUX\r\nENGLISH"));
    QCOMPARE(m_platform.questions.size(), 2); // No keeps the news on offer
}

void TestUsageReport::newsAnswer_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");

    const QString english = QStringLiteral("NEWS:\nNew guide online\nGO TO THE LINK?");
    const QString spanish = QStringLiteral("NOVEDAD:\nNew guide online\n¿DESEA IR AL ENLACE?");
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
    m_server->putNews(newsContent("12/1/26") + "\r\nan ignored fourth line");
    m_platform.answers = {yes};
    QVERIFY(exchange());

    QCOMPARE(m_platform.questions, QStringList{question});
    if (yes) {
        QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")),
                 newsContent("12/1/26"));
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

    // The clock of the fake platform reads 15 December 2026, 10:30.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("nothing stored yet") << us << QString() << "12/1/26" << true;
    QTest::newRow("newer than stored") << us << "11/30/26" << "12/1/26" << true;
    QTest::newRow("same date") << us << "12/1/26" << "12/1/26" << false;
    QTest::newRow("older than stored") << us << "12/2/26" << "12/1/26" << false;
    QTest::newRow("four-digit years") << us << "12/1/2026" << "12/2/2026" << true;
    QTest::newRow("two-digit year is this century") << us << "12/31/99" << "1/1/26" << true;
    QTest::newRow("unreadable stored, news today") << us << "sometime" << "12/15/26" << false;
    QTest::newRow("unreadable stored, news tomorrow") << us << "sometime" << "12/16/26" << true;
    QTest::newRow("empty stored file, news today") << us << "" << "12/15/26" << false;
    QTest::newRow("unreadable news date counts as now") << us << "12/14/26" << "soon" << true;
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

    const QByteArray head = newsContent("12/1/26") + "\r\n";
    const auto padded = [&](qsizetype size) { return head + QByteArray(size - head.size(), 'x'); };

    QTest::newRow("no news file") << false << QByteArray() << QString();
    QTest::newRow("empty") << true << QByteArray() << QString();
    QTest::newRow("two lines") << true << QByteArray("12/1/26\r\nNew guide online") << QString();
    QTest::newRow("file link") << true << newsContent("12/1/26", "x", "file:///etc/passwd") << QString();
    QTest::newRow("script link") << true << newsContent("12/1/26", "x", "javascript:alert(1)") << QString();
    QTest::newRow("ftp link") << true << newsContent("12/1/26", "x", "ftp://example.org/news") << QString();
    QTest::newRow("program path") << true << newsContent("12/1/26", "x", "/usr/bin/xterm") << QString();
    QTest::newRow("web link without host") << true << newsContent("12/1/26", "x", "https://") << QString();
    QTest::newRow("one byte over the cap") << true << padded(UsageReport::NewsSizeLimit + 1) << QString();
    QTest::newRow("exactly at the cap") << true << padded(UsageReport::NewsSizeLimit)
                                        << QStringLiteral("New guide online");
    QTest::newRow("upper-case scheme") << true << newsContent("12/1/26", "x", "HTTP://EXAMPLE.ORG/N")
                                       << QStringLiteral("x");
    QTest::newRow("UTF-8 with byte-order mark")
        << true << QByteArray("\xEF\xBB\xBF") + newsContent("12/1/26", "Gu\xC3\xAD" "a nueva")
        << QStringLiteral("Guía nueva");
    QTest::newRow("Windows-1252 without byte-order mark")
        << true << newsContent("12/1/26", "A\xF1o nuevo: informaci\xF3n") << QStringLiteral("Año nuevo: información");
    QTest::newRow("long text cut with an ellipsis")
        << true << newsContent("12/1/26", QByteArray(5000, 'n')) << QString(299, QLatin1Char('n')) + QChar(0x2026);
    QTest::newRow("300 characters kept whole")
        << true << newsContent("12/1/26", QByteArray(300, 'n')) << QString(300, QLatin1Char('n'));
    QTest::newRow("LF only, markup kept as text")
        << true << QByteArray("12/1/26\n<b>bold</b> &amp;\n") + NewsLink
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
        QCOMPARE(m_platform.questions,
                 QStringList{QStringLiteral("NEWS:\n") + shownText + QStringLiteral("\nGO TO THE LINK?")});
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
    m_server->putNews(newsContent("12/1/26"));
    m_platform.answers = {true};

    QVERIFY(exchange());
    QVERIFY(UsageReport::isInstallId(installId()));
    if (file == QLatin1String("id"))
        QVERIFY(installId() != Id);
    QCOMPARE(counterOnDisk(), QByteArray("1\r\nLINUX\r\nENGLISH"));
    // No stored news counts as none: the news is offered and, on Yes, stored
    // in a regular file.
    QCOMPARE(m_platform.questions.size(), 1);
    QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")), newsContent("12/1/26"));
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
        local->putNews(newsContent("12/1/26"));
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
    readOnly.putNews(newsContent("12/1/26"));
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

QTEST_GUILESS_MAIN(TestUsageReport)
#include "test_usagereport.moc"
