// The usage report as the window runs it: the start-up tick one second after
// an ordinary start, and the first acceptance of the terms, against a real
// FTP server on 127.0.0.1.

#include "fakeplatform.h"
#include "localftpserver.h"
#include "windowfixture.h"

#include "app/screenkit.h"
#include "app/settings.h"
#include "app/tvelnora.h"
#include "news/usagereport.h"

#include <QDir>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QByteArray News = "12/1/26\r\nNew guide online\r\nhttps://example.org/velnora/news.htm";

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

private:
    void configure(const QString &server);
    QString installId() const;

    LocalFtpServer m_server;
    std::unique_ptr<DataFolder> m_data;
};

void TestNewsStartup::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestNewsStartup::init()
{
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
    QSettings ini(Settings::filePath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("ftp/server"), server);
    ini.setValue(QStringLiteral("ftp/user"), QLatin1String(LocalFtpServer::User));
    ini.setValue(QStringLiteral("ftp/password"), QLatin1String(LocalFtpServer::Password));
    ini.sync();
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
                             << QStringLiteral("NEWS:\nNew guide online\nGO TO THE LINK?");
    QTest::newRow("Spanish") << QByteArray("ESP") << true << QStringLiteral("Comprobando actualizaciones ...")
                             << QStringLiteral("NOVEDAD:\nNew guide online\n¿DESEA IR AL ENLACE?");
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
    QCOMPARE(window.shownScreen(), 4);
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
    QCOMPARE(window.shownScreen(), 8);
    QVERIFY(!window.timer1()->isActive());

    platform.answers = {false}; // the sponsor question
    clickControl(window, QStringLiteral("Circle47"));

    QCOMPARE(window.shownScreen(), 4);
    QVERIFY(window.state().MostrarNoticias);
    // The sponsor question follows the exchange that runs in the background.
    QTRY_COMPARE_WITH_TIMEOUT(platform.questions.size(), 2, 20000);
    QCOMPARE(m_data->read(installId() + QStringLiteral(".TXT")), QByteArray("1\r\nLINUX\r\nENGLISH"));
    QVERIFY(QFileInfo::exists(QDir(m_server.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    QCOMPARE(platform.questions.size(), 2);
    QCOMPARE(platform.questions.last(), QStringLiteral("Do you want to go to the Dorvane website?"));
    QVERIFY(!m_data->exists(QStringLiteral("VELNORA_novedades.txt")));
    QVERIFY(window.state().MostrarNoticias);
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
    QCOMPARE(window.shownScreen(), 9);
    // The counter reached the server before the download stalled.
    QVERIFY(QFileInfo::exists(QDir(slow.folder()).filePath(installId() + QStringLiteral(".TXT"))));
    QCOMPARE(platform.sleptMs, 3 * 250);
    QVERIFY(platform.questions.isEmpty());
}

QTEST_MAIN(TestNewsStartup)
#include "test_newsstartup.moc"
