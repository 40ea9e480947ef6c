// The usage report as the window runs it: the start-up tick one second after
// an ordinary start, and the first acceptance of the terms, against a real
// FTP server on 127.0.0.1.

#include "fakeplatform.h"
#include "localftpserver.h"
#include "windowfixture.h"

#include "app/core/language.h"
#include "app/core/memoria.h"
#include "app/ui/qtplatform.h"
#include "app/core/safefile.h"
#include "app/ui/screenkit.h"
#include "app/core/settings.h"
#include "app/ui/tvelnora.h"
#include "news/core/usagereport.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

namespace {

const QByteArray News = "1/12/26\r\nNew guide online\r\nhttps://example.org/velnora/news.htm";

// Set in the child process of closingTheWindowEnds, which runs the window.
constexpr const char *ClosingChild = "VELNORA_TEST_CLOSING_CHILD";

bool isClosingChild()
{
    return qEnvironmentVariableIsSet(ClosingChild);
}

// Records what the update label shows while a question is open.
class WatchingPlatform : public FakePlatform
{
public:
    std::function<void()> onAsk;
    bool ask(const QString &text) override
    {
        if (onAsk)
            onAsk();
        return FakePlatform::ask(text);
    }
};

// Notes each time a widget is shown or hidden.
class VisibilityLog : public QObject
{
public:
    explicit VisibilityLog(QWidget *watched) { watched->installEventFilter(this); }
    QStringList events;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            events << QStringLiteral("show");
        else if (event->type() == QEvent::Hide)
            events << QStringLiteral("hide");
        return false;
    }
};

} // namespace

class TestNewsStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupTick_data();
    void startupTick();
    void startupTickAfterLocalError();
    void firstAcceptanceShowsNoNews();
    void windowAnswersDuringSlowExchange();
    void closingTheWindowEnds_data();
    void closingTheWindowEnds();
    void questionBoxWraps_data();
    void questionBoxWraps();

private:
    void runClosingChild();
    void configure(const QString &server);
    QString installId() const;

    LocalFtpServer m_server;
    std::unique_ptr<DataFolder> m_data;
};

void TestNewsStartup::initTestCase()
{
    if (isClosingChild())
        return; // the parent's server and data folder serve
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestNewsStartup::init()
{
    // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    if (isClosingChild())
        return;
    m_server.reset();
    m_server.putNews(News);
    m_data = std::make_unique<DataFolder>();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNewsStartup::cleanup()
{
    QLocale::setDefault(QLocale::c());
    m_data.reset();
}

void TestNewsStartup::configure(const QString &server)
{
    // A sponsor site too: the first acceptance asks about it.
    QVERIFY(safefile::writeFile(Settings::filePath(),
                                QStringLiteral("[ftp]\nserver=%1\nuser=%2\npassword=%3\n[hosts]\nsponsor=sponsor.example.com\n")
                                    .arg(server, QLatin1String(LocalFtpServer::User),
                                         QLatin1String(LocalFtpServer::Password))
                                    .toUtf8()));
}

QString TestNewsStartup::installId() const
{
    return QString::fromUtf8(m_data->read(QStringLiteral("ID_VELNORA.CNT"))).trimmed();
}

void TestNewsStartup::startupTick_data()
{
    QTest::addColumn<QByteArray>("language"); // the language file
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("question"); // empty: none

    QTest::newRow("English") << QByteArray("ENG") << true << QStringLiteral("Checking Updates ...")
                             << QStringLiteral("NEWS:\nNew guide online\nLink: example.org\nGO TO THE LINK?");
    QTest::newRow("Spanish") << QByteArray("ESP") << true << QStringLiteral("Comprobando actualizaciones ...")
                             << QStringLiteral("NOVEDAD:\nNew guide online\nEnlace: example.org\n¿DESEA IR AL ENLACE?");
    QTest::newRow("server down") << QByteArray("ENG") << false << QStringLiteral("Checking Updates ...")
                                 << QString();
}

// One second after an ordinary start the tick shows the update label during
// the exchange, counts and uploads, offers the news (Yes opens it through
// the browser), hides the label and blinks the info ring.
void TestNewsStartup::startupTick()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, serverUp);
    QFETCH(QString, label);
    QFETCH(QString, question);

    m_data->write(QStringLiteral("Velnora.LIC"), "01/12/2026 9:00 - [335-480780] LICENSE ACCEPTED.");
    m_data->write(QStringLiteral("Velnora.CNF"), language);
    configure(serverUp ? m_server.address() : QStringLiteral("127.0.0.1:%1").arg(LocalFtpServer::closedPort()));

    WatchingPlatform platform;
    platform.answers = {true};
    TVELNORA window(platform);
    auto *updates = window.control<TextLabel>(QStringLiteral("LabelUpdates"));
    QVERIFY(updates);
    QStringList seenDuringQuestion;
    platform.onAsk = [&] { seenDuringQuestion << (updates->isVisible() ? updates->text() : QString()); };
    window.show();
    QCOMPARE(window.currentScreen(), Screen::MainMenu);
    QVERIFY(window.timer1()->isActive());
    QVERIFY(updates->isHidden());
    VisibilityLog shown(updates);

    QTRY_VERIFY_WITH_TIMEOUT(!window.timer1()->isActive(), 20000);
    // The exchange runs in the background; the label goes when it is over.
    QTRY_COMPARE_WITH_TIMEOUT(shown.events, (QStringList{QStringLiteral("show"), QStringLiteral("hide")}), 20000);
    QCOMPARE(updates->text(), label);
    QCOMPARE(m_data->read(installId() + QStringLiteral(".TXT")), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QCOMPARE(platform.sleptMs, 3 * 250); // the info ring blinked
    QVERIFY(platform.notices.isEmpty());
    if (question.isEmpty()) {
        QVERIFY(platform.questions.isEmpty());
        QVERIFY(platform.openedUrls.isEmpty());
        return;
    }
    QCOMPARE(platform.questions, QStringList{question});
    QCOMPARE(seenDuringQuestion, QStringList{label});
    QCOMPARE(platform.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/velnora/news.htm"))});
    QVERIFY(QFileInfo::exists(QDir(m_server.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    QCOMPARE(m_data->read(QStringLiteral("VELNORA_novedades.txt")), News);
    QVERIFY(window.memoria().lines().isEmpty());
}

// An install-ID file that cannot be read stops the report with an error: the
// label is hidden all the same and the info ring does not blink.
void TestNewsStartup::startupTickAfterLocalError()
{
    m_data->write(QStringLiteral("Velnora.LIC"), "LICENSE ACCEPTED");
    QVERIFY(QDir(m_data->programPath()).mkpath(QStringLiteral("ID_VELNORA.CNT")));
    configure(m_server.address());

    FakePlatform platform;
    TVELNORA window(platform);
    window.show();
    VisibilityLog shown(window.control(QStringLiteral("LabelUpdates")));
    QTRY_VERIFY_WITH_TIMEOUT(!window.timer1()->isActive(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(shown.events, (QStringList{QStringLiteral("show"), QStringLiteral("hide")}), 20000);
    QCOMPARE(platform.sleptMs, 0);
    QVERIFY(platform.questions.isEmpty());
    QVERIFY(m_server.logins().isEmpty());
}

// The first acceptance counts and uploads but offers no news; the sponsor
// question follows.
void TestNewsStartup::firstAcceptanceShowsNoNews()
{
    configure(m_server.address());
    FakePlatform platform;
    platform.answers = {true}; // health professional
    TVELNORA window(platform);
    window.show();
    QCoreApplication::sendPostedEvents(); // the professional question
    QCOMPARE(platform.questions.size(), 1);
    QCOMPARE(window.currentScreen(), Screen::Terms);
    QVERIFY(!window.timer1()->isActive());

    platform.answers = {false}; // the sponsor question
    clickControl(window, QStringLiteral("Circle47"));

    QCOMPARE(window.currentScreen(), Screen::MainMenu);
    QVERIFY(window.mostrarNoticias());
    // The sponsor question follows the exchange that runs in the background.
    QTRY_COMPARE_WITH_TIMEOUT(platform.questions.size(), 2, 20000);
    QCOMPARE(m_data->read(installId() + QStringLiteral(".TXT")), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QVERIFY(QFileInfo::exists(QDir(m_server.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    QCOMPARE(platform.questions.size(), 2);
    QCOMPARE(platform.questions.last(), QStringLiteral("Do you want to go to the Dorvane website?"));
    QVERIFY(!m_data->exists(QStringLiteral("VELNORA_novedades.txt")));
    QVERIFY(window.mostrarNoticias());
    QVERIFY(window.control(QStringLiteral("LabelUpdates"))->isHidden());
}

// With a server that stops answering in the middle of the news download, the
// exchange takes its whole time; all the while the window keeps handling
// events: timers fire and a click changes the screen, with the update label
// still shown. Then the label goes and the info ring blinks.
void TestNewsStartup::windowAnswersDuringSlowExchange()
{
    LocalFtpServer slow(LocalFtpServer::Kind::StallRetr);
    QVERIFY2(slow.start(), qPrintable(slow.errorText()));
    slow.putNews(News);
    m_data->write(QStringLiteral("Velnora.LIC"), "LICENSE ACCEPTED");
    configure(slow.address());

    FakePlatform platform;
    TVELNORA window(platform);
    auto *updates = window.control<TextLabel>(QStringLiteral("LabelUpdates"));
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.timer1()->isActive(), 20000);

    int ticksWhileChecking = 0;
    bool labelUpAtClick = false;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (updates->isHidden())
            return; // not checking (any more)
        if (++ticksWhileChecking == 3) {
            clickControl(window, QStringLiteral("Circle53")); // clinical manifestations
            labelUpAtClick = !updates->isHidden();
        }
    });
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticksWhileChecking >= 3, 20000);
    // The label goes (hidden itself, not only with its screen) at the end.
    QTRY_VERIFY_WITH_TIMEOUT(updates->isHidden(), 20000);
    ticker.stop();
    QVERIFY(ticksWhileChecking >= 3);
    QVERIFY(labelUpAtClick);
    QCOMPARE(window.currentScreen(), Screen::ClinicalManifestations);
    // The counter reached the server before the download stalled.
    QVERIFY(QFileInfo::exists(QDir(slow.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    QCOMPARE(platform.sleptMs, 3 * 250);
    QVERIFY(platform.questions.isEmpty());
}

void TestNewsStartup::closingTheWindowEnds_data()
{
    QTest::addColumn<QString>("lock"); // what stands where the lock file belongs
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("nothing") << QStringLiteral("none");
}

// The real window in a process of its own, with a FIFO or a link to
// /dev/zero where the lock file belongs: the exchange neither hangs nor keeps
// the process alive once the window has closed, and the launch is counted.
void TestNewsStartup::closingTheWindowEnds()
{
    if (isClosingChild()) {
        runClosingChild();
        return;
    }
    QFETCH(QString, lock);

    m_data->write(QStringLiteral("Velnora.LIC"), "LICENSE ACCEPTED");
    configure(m_server.address());
    const QString path = m_data->file(QStringLiteral("VELNORA.lock"));
    if (lock == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (lock == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(); // this test's data folder
    environment.insert(QLatin1String(ClosingChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("closingTheWindowEnds:") + QString::fromUtf8(QTest::currentDataTag())});
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    // Generous: the child starts a window and an exchange, then closes it.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        QFAIL(qPrintable(QStringLiteral("the process did not end after its window closed:\n")
                         + QString::fromUtf8(child.readAll())));
    }
    const QString output = QString::fromUtf8(child.readAll());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    QCOMPARE(m_data->read(installId() + QStringLiteral(".TXT")), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QVERIFY(QFileInfo::exists(QDir(m_server.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    // A link or FIFO is no lock: it was replaced, and the lock removed again.
    QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
}

// The child's part: start the window, let the start-up tick begin the
// exchange, then close the window as the program does when it ends.
void TestNewsStartup::runClosingChild()
{
    FakePlatform platform;
    auto window = std::make_unique<TVELNORA>(platform);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(!window->timer1()->isActive(), 20000); // the exchange has begun
    QElapsedTimer clock;
    clock.start();
    window.reset();
    QVERIFY2(clock.elapsed() <= UsageReport::ExchangeMs + 500, qPrintable(QString::number(clock.elapsed())));
}

void TestNewsStartup::questionBoxWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::newRow("no break anywhere") << QString(5000, QLatin1Char('n')) << QStringLiteral("https://example.org/n");
    QTest::newRow("an address in the text")
        << QStringLiteral("See https://example.org/") + QString(280, QLatin1Char('x')) << QStringLiteral("https://example.org/");
    QTest::newRow("words") << QStringLiteral("A new guide is online. ").repeated(13) << QStringLiteral("https://example.org/");
    QTest::newRow("long host")
        << QStringLiteral("New guide online")
        << QStringLiteral("https://") + QString(60, QLatin1Char('a')) + QLatin1Char('.') + QString(60, QLatin1Char('b'))
               + QLatin1Char('.') + QString(60, QLatin1Char('c')) + QStringLiteral(".example/");
}

// The production question box (QtPlatform::ask) keeps a news text without
// break points inside the screen, wrapped, the whole of it shown.
void TestNewsStartup::questionBoxWraps()
{
    QFETCH(QString, text);
    QFETCH(QString, link);

    QtPlatform platform;
    Language language;
    Memoria memoria;
    const Settings settings;
    const bool showNews = true;
    UsageReport report(platform, language, memoria, settings, showNews);
    report.setLanzador([](const QUrl &) {});

    QRect available;
    QSize box;
    int labelHeight = 0;
    int neededHeight = 0;
    // The offscreen platform of the tests cannot pass the box's fixed size on
    // to a window system, and says so as the box is shown.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question || !question->isVisible())
            return;
        auto *label = question->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        available = question->screen()->availableGeometry();
        box = question->size();
        labelHeight = label ? label->height() : 0;
        neededHeight = label ? label->heightForWidth(label->width()) : 1 << 20;
        question->done(QMessageBox::No);
    });
    poll.start();
    report.INFORMAR(m_data->file(QStringLiteral("VELNORA_novedades.txt")), QStringLiteral("1/12/26"), text, link);
    poll.stop();

    QVERIFY(box.isValid());
    QVERIFY2(box.width() < available.width(), qPrintable(QStringLiteral("%1 of %2").arg(box.width()).arg(available.width())));
    QVERIFY2(box.height() <= available.height(), qPrintable(QString::number(box.height())));
    QVERIFY2(neededHeight <= labelHeight, qPrintable(QStringLiteral("%1 > %2").arg(neededHeight).arg(labelHeight)));
}

QTEST_MAIN(TestNewsStartup)
#include "test_newsstartup.moc"
