/*
 * Qt Test suite that drives the startup window TVELNORA through a WindowFixture or a
 * PreparedStart. The fake platform serves queued answers to yes/no questions and keeps counts of
 * questions, notices, slept milliseconds and the exit code. The data folder holds the acceptance
 * record Velnora.LIC and the language file Velnora.CNF. The tests follow the start from the
 * professional question through the terms screen, the writing or failure of the record, a later
 * review and the record line's format. They also cover the startup tick and the lazy completion of
 * the window after its first frame or on user input.
 */
#include "windowfixture.h"

#include "app/core/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

// The first start, the terms of use and the acceptance record.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function, so the catch-all pattern is registered anew for
    // every test.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void startWithRecordShowsTheMainMenu();
    void recordOfAnyContentCountsAsAcceptance_data();
    void recordOfAnyContentCountsAsAcceptance();
    void noToTheProfessionalQuestionEndsWithoutFiles();
    void firstAcceptance();
    void failedRecordIsReported_data();
    void failedRecordIsReported();
    void noToTheTermsDeletesTheRecordAndEnds();
    void reviewKeepsTheFirstAcceptanceDate();
    void recordLine_data();
    void recordLine();
    void editionNamesThisPlatform();
    void startupTickShowsTheUpdateLabelAndBlinks();

    // The first frame shows the first screen alone; the rest of the window
    // is built right after it or when anything needs it first.
    void firstFrameThenTheWholeWindow_data();
    void firstFrameThenTheWholeWindow();
    void askingForAControlBeforeTheFirstShow();
    void userInputCompletesTheWindowFirst_data();
    void userInputCompletesTheWindowFirst();
};

namespace {
// Exact bilingual texts the fake platform records, compared whole against its question list, so
// any wording change in the window must be made here too.
const QString kProfessionalQuestion = QStringLiteral(
    "Esta app está dirigida al sector médico.\n¿Es un profesional sanitario?\n\n"
    "This app is aimed at the medical sector.\nAre you a health professional?");
const QString kTermsQuestion =
    QStringLiteral("Do you accept the terms of use of the program?\n\n¿Acepta los terminos de uso del programa?");
} // namespace

// With a record already present, the start asks nothing, starts the one-second timer and resolves
// both file paths inside the fixture's data folder.
void TestStartup::startWithRecordShowsTheMainMenu()
{
    WindowFixture fixture(true);
    fixture.show(true);
    TVELNORA &w = fixture.window();
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QVERIFY(fixture.platform.questions.isEmpty());
    QVERIFY(w.timer1()->isActive());
    QCOMPARE(w.timer1()->interval(), 1000);
    QCOMPARE(w.licensePath(), fixture.data.file(QStringLiteral("Velnora.LIC")));
    QCOMPARE(w.languagePath(), fixture.data.file(QStringLiteral("Velnora.CNF")));
}

void TestStartup::recordOfAnyContentCountsAsAcceptance_data()
{
    // Rows cover an empty file, non-text bytes and plain text; each must be accepted.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02not a record");
    QTest::newRow("plain") << QByteArray("LICENSE ACCEPTED");
}

void TestStartup::recordOfAnyContentCountsAsAcceptance()
{
    QFETCH(QByteArray, content);
    WindowFixture fixture(false);
    fixture.data.write(QStringLiteral("Velnora.LIC"), content);
    fixture.show();
    QCOMPARE(fixture.window().currentScreen(), Screen::MainMenu);
    QVERIFY(fixture.platform.questions.isEmpty());
    // The bytes read back unchanged show the window only checks that the record exists and never
    // rewrites it.
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), content);
}

void TestStartup::noToTheProfessionalQuestionEndsWithoutFiles()
{
    WindowFixture fixture(false);
    // The only queued answer is No to the first question, so the program must end with exit code
    // 0, stop the timer and leave neither file behind.
    fixture.platform.answers = {false};
    fixture.show(true);
    QCOMPARE(fixture.platform.questions, QStringList{kProfessionalQuestion});
    QCOMPARE(fixture.platform.exitCode, std::optional<int>(0));
    QVERIFY(!fixture.window().timer1()->isActive());
    QVERIFY(!fixture.data.exists(QStringLiteral("Velnora.LIC")));
    QVERIFY(!fixture.data.exists(QStringLiteral("Velnora.CNF")));
}

void TestStartup::firstAcceptance()
{
    // The sponsor question needs a sponsor site.
    WindowFixture fixture(false, "[hosts]\nsponsor=sponsor.example.com\n");
    // Yes to the professional question leads to the terms screen, with the timer stopped and no
    // exit yet.
    fixture.platform.answers = {true};
    fixture.show(true);
    TVELNORA &w = fixture.window();
    QCOMPARE(w.currentScreen(), Screen::Terms);
    QVERIFY(!w.timer1()->isActive());
    QVERIFY(!fixture.platform.exitCode);

    int reports = 0;
    bool newsAllowed = true;
    // The exchange counts reports, notes whether news is allowed while reporting, and succeeds
    // only when the program name passed is VELNORA.
    w.setUsageExchange([&](const QString &programa, std::function<void(bool)> whenDone) {
        ++reports;
        newsAllowed = w.mostrarNoticias();
        whenDone(programa == QLatin1String("VELNORA"));
    });
    // Queued before the click because the sponsor question is asked during acceptance.
    fixture.platform.answers = {false}; // the sponsor question
    clickControl(w, QStringLiteral("Circle47"));

    // The record holds the line built from the fake clock, encoded as Latin-1.
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), licenseRecordLine(fixture.platform.clock).toLatin1());
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QCOMPARE(reports, 1);
    QVERIFY(!newsAllowed);
    QVERIFY(w.mostrarNoticias());
    QCOMPARE(fixture.platform.questions.last(), QStringLiteral("Do you want to go to the Dorvane website?"));
    // Ring 500 ms, waits of 1000 ms twice and five blinks of 500 + 500 ms.
    QCOMPARE(fixture.platform.sleptMs, 500 + 1000 + 5 * 1000 + 1000);
    for (const char *name : {"Circle49", "Circle50", "Salir"})
        QVERIFY(w.control(QLatin1String(name))->isEnabled());
    // After acceptance the highlight and the update label are left hidden.
    QVERIFY(w.control(QStringLiteral("RemarcaCOL"))->isHidden());
    QVERIFY(w.control(QStringLiteral("LabelUpdates"))->isHidden());
}

void TestStartup::failedRecordIsReported_data()
{
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("start");
    // Each row pairs a language file's content with the opening the notice must have in that
    // language.
    QTest::newRow("English") << QByteArray("ENG") << QStringLiteral("Your acceptance of the terms of use could not be saved to ");
    QTest::newRow("Spanish") << QByteArray("ESP")
                             << QStringLiteral("No se ha podido guardar la aceptación de los términos de uso en ");
}

// A record that cannot be written would bring the terms back at every start
// without a word: the user is told at once, in the language shown.
void TestStartup::failedRecordIsReported()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, start);
    WindowFixture fixture(false);
    fixture.data.write(QStringLiteral("Velnora.CNF"), languageFile);
    fixture.platform.answers = {true};
    fixture.show(true);
    TVELNORA &w = fixture.window();
    QCOMPARE(w.currentScreen(), Screen::Terms);
    // The report fails at once, so only the record failure decides what the user is told.
    w.setUsageExchange([](const QString &, std::function<void(bool)> whenDone) { whenDone(false); });

    // A plain file where the program's folder stood: nothing can be written
    // into it, not even by root.
    QVERIFY(QDir(fixture.data.programPath()).removeRecursively());
    // An empty file is created at the folder's path, so the record's folder cannot be created.
    QFile blocker(fixture.data.programPath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    clickControl(w, QStringLiteral("Circle47"));
    QCOMPARE(fixture.platform.notices.size(), 1);
    const QString notice = fixture.platform.notices.first();
    // The notice names the record's path with native separators; QVERIFY2 prints the whole notice
    // if the check fails.
    QVERIFY2(notice.startsWith(start + QDir::toNativeSeparators(fixture.data.file(QStringLiteral("Velnora.LIC")))),
             qPrintable(notice));
    QVERIFY2(notice.endsWith(languageFile == "ESP" ? QStringLiteral("Se le volverán a pedir en el próximo inicio.")
                                                   : QStringLiteral("You will be asked again at the next start.")),
             qPrintable(notice));
    // The program carries on to the main menu all the same.
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
}

void TestStartup::noToTheTermsDeletesTheRecordAndEnds()
{
    // The terms are reached again through the About screen's Circle49, as a review.
    WindowFixture fixture(true);
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle49"));
    QCOMPARE(w.currentScreen(), Screen::Terms);
    fixture.platform.answers = {false};
    // No to the terms on Circle48 deletes the existing record, shows the three not-accepted notes,
    // hides Remarcar, waits 2000 ms and exits with 0.
    clickControl(w, QStringLiteral("Circle48"));
    QCOMPARE(fixture.platform.questions, QStringList{kTermsQuestion});
    QVERIFY(!fixture.data.exists(QStringLiteral("Velnora.LIC")));
    for (const char *name : {"NOTACCEPTED", "NOAPP1", "NOAPP2"})
        QVERIFY(w.control(QLatin1String(name))->isVisible());
    QVERIFY(w.control(QStringLiteral("Remarcar"))->isHidden());
    QCOMPARE(fixture.platform.sleptMs, 2000);
    QCOMPARE(fixture.platform.exitCode, std::optional<int>(0));
}

void TestStartup::reviewKeepsTheFirstAcceptanceDate()
{
    // The record written by the fixture is read before the window starts, so it can be compared
    // after the review.
    WindowFixture fixture(true);
    const QByteArray first = fixture.data.read(QStringLiteral("Velnora.LIC"));
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle49"));
    // Moving the clock means any rewrite would carry a different date and show up in the
    // comparison.
    fixture.platform.clock = QDateTime(QDate(2027, 3, 1), QTime(9, 5));
    fixture.platform.answers = {true};
    clickControl(w, QStringLiteral("Circle48"));
    // Yes on a review returns to the About screen without ending the program.
    QCOMPARE(w.currentScreen(), Screen::About);
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), first);
    QVERIFY(!fixture.platform.exitCode);
    // Only the terms question was asked: no sponsor question on a review.
    QCOMPARE(fixture.platform.questions.size(), 1);
}

void TestStartup::recordLine_data()
{
    // The expected lines have the form day/month/year, hour without padding, then the day of the
    // year padded to three digits and the minutes since the year began padded to six.
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("line");
    QTest::newRow("new year midnight")
        << QDateTime(QDate(2024, 1, 1), QTime(0, 0)) << QStringLiteral("01/01/2024 0:00 - [001-000000] LICENSE ACCEPTED.");
    // Leap year: day 366, minute (366 - 1) * 1440 + 23 * 60 + 59 = 527039.
    QTest::newRow("leap year's last minute")
        << QDateTime(QDate(2024, 12, 31), QTime(23, 59)) << QStringLiteral("31/12/2024 23:59 - [366-527039] LICENSE ACCEPTED.");
    // 15 December 2026 is day 349: 348 * 1440 + 10 * 60 + 30 = 501750.
    QTest::newRow("ordinary day")
        << QDateTime(QDate(2026, 12, 15), QTime(10, 30)) << QStringLiteral("15/12/2026 10:30 - [349-501750] LICENSE ACCEPTED.");
    // An invalid clock gives the bare text, with no date and no final period.
    QTest::newRow("invalid clock") << QDateTime() << QStringLiteral("LICENSE ACCEPTED");
}

void TestStartup::recordLine()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, line);
    QCOMPARE(licenseRecordLine(when), line);
}

void TestStartup::editionNamesThisPlatform()
{
    WindowFixture fixture;
    fixture.show();
    // The SOVer label names the edition; only Linux gets an exact check, other platforms only the
    // common ending.
    const QString edition = fixture.window().control<TextLabel>(QStringLiteral("SOVer"))->text();
#if defined(Q_OS_LINUX)
    QCOMPARE(edition, QStringLiteral("Linux Desktop Edition"));
#else
    QVERIFY(edition.endsWith(QStringLiteral("Desktop Edition")));
#endif
}

void TestStartup::startupTickShowsTheUpdateLabelAndBlinks()
{
    WindowFixture fixture(true);
    fixture.show(true);
    TVELNORA &w = fixture.window();
    bool labelShownDuringReport = false;
    // The exchange records whether the update label was visible at the moment the report ran.
    w.setUsageExchange([&](const QString &, std::function<void(bool)> whenDone) {
        labelShownDuringReport = w.control(QStringLiteral("LabelUpdates"))->isVisible();
        whenDone(true);
    });
    // This waits real time, up to 5 s, for the tick to run and stop its own timer.
    QTRY_VERIFY_WITH_TIMEOUT(!w.timer1()->isActive(), 5000);
    QVERIFY(labelShownDuringReport);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("LabelUpdates"))->text(), QStringLiteral("Checking Updates ..."));
    QVERIFY(w.control(QStringLiteral("LabelUpdates"))->isHidden());
    // A successful report ends with three waits of 250 ms.
    QCOMPARE(fixture.platform.sleptMs, 3 * 250);

    // When the report stops with an error the label is hidden and nothing blinks.
    WindowFixture failing(true);
    failing.show();
    failing.window().setUsageExchange([](const QString &, std::function<void(bool)> whenDone) {
        whenDone(false);
    });
    // The tick is called directly rather than waited for, so the failing case runs at once.
    failing.window().Timer1Timer();
    QVERIFY(failing.window().control(QStringLiteral("LabelUpdates"))->isHidden());
    // A failed report hides the label and sleeps not at all.
    QCOMPARE(failing.platform.sleptMs, 0);
}

namespace {

// A window over a data folder prepared before it is made, as a later start
// finds it: accepted terms and the language file's content.
struct PreparedStart
{
    // Both files exist before the window is made, as at a later start; no fixture show is
    // involved, so the test controls when the first frame happens.
    explicit PreparedStart(const QByteArray &language)
    {
        data.write(QStringLiteral("Velnora.LIC"), "LICENSE ACCEPTED");
        data.write(QStringLiteral("Velnora.CNF"), language);
        window = std::make_unique<TVELNORA>(platform);
    }
    DataFolder data;
    FakePlatform platform;
    // Declared last, the window is destroyed before the platform and data folder it was built
    // over.
    std::unique_ptr<TVELNORA> window;
};

// What the first screen shows, read without completing the window.
QString mainMenuSubtitle(TVELNORA &w)
{
    // findChild only looks up what is already built.
    return w.findChild<TextLabel *>(QStringLiteral("SubTitol2"))->text();
}

const QString kSubtitleEn = QStringLiteral("Tool for the detection of patients with Fabry Disease");
const QString kSubtitleEs = QStringLiteral("Herramienta para la detección de pacientes con Enfermedad de Fabry");

} // namespace

// Each row pairs the language file's content with whether Spanish is expected.
void TestStartup::firstFrameThenTheWholeWindow_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<bool>("spanish");
    QTest::newRow("English") << QByteArray("ENG") << false;
    QTest::newRow("Spanish") << QByteArray("ESP") << true;
}

void TestStartup::firstFrameThenTheWholeWindow()
{
    QFETCH(QByteArray, language);
    QFETCH(bool, spanish);
    PreparedStart start(language);
    TVELNORA &w = *start.window;
    w.show();

    // Before the first frame: the main menu, already in the start language,
    // with none of the other screens' controls built yet.
    QVERIFY(!w.isComplete());
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    // The source is kept so that completing the window can be shown not to change it.
    const QString picture = w.screenPicture(Screen::MainMenu)->source();
    QCOMPARE(picture, spanish ? QStringLiteral(":/es/m04.svg") : QStringLiteral(":/en/m04.svg"));
    QCOMPARE(mainMenuSubtitle(w), spanish ? kSubtitleEs : kSubtitleEn);
    // Circle52 belongs to another screen, so it must not exist before completion.
    QVERIFY(!w.findChild<HotSpot *>(QStringLiteral("Circle52")));

    // Right after the first frame, the whole window, and nothing on the
    // shown screen changes language.
    QSignalSpy completed(&w, &TVELNORA::completed);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.isComplete());
    QCOMPARE(completed.count(), 1);
    QCOMPARE(w.language().EnEspanol, spanish);
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QCOMPARE(w.screenPicture(Screen::MainMenu)->source(), picture);
    QCOMPARE(mainMenuSubtitle(w), spanish ? kSubtitleEs : kSubtitleEn);
    // The buttons built on the shown screen are shown with it, under the
    // screen's labels.
    auto *followUp = w.control<HotSpot>(QStringLiteral("Circle104"));
    QVERIFY(followUp->isVisible());
    // Qt paints later siblings above earlier ones, so a lower index places the button beneath the
    // label.
    const QObjectList order = w.screen(Screen::MainMenu)->children();
    QVERIFY(order.indexOf(followUp) < order.indexOf(w.control(QStringLiteral("SubTitol2"))));
    // The other screens are there and in the same language.
    QCOMPARE(w.screenPicture(Screen::Results)->source(), spanish ? QStringLiteral(":/es/m02.svg") : QStringLiteral(":/en/m02.svg"));
    // The completed window's button works at once and asks nothing.
    clickControl(w, QStringLiteral("Circle104"));
    QCOMPARE(w.currentScreen(), Screen::FollowUp);
    QVERIFY(start.platform.questions.isEmpty());
}

void TestStartup::askingForAControlBeforeTheFirstShow()
{
    // A window completed before it is shown still starts as it should at its
    // first show: the start language applied once, the main menu shown.
    PreparedStart start("ESP");
    TVELNORA &w = *start.window;
    // control() builds the whole window even before the first show, yet the Spanish start language
    // is not applied until then.
    QVERIFY(w.control(QStringLiteral("Circle52")));
    QVERIFY(w.isComplete());
    QVERIFY(!w.language().EnEspanol);
    w.show();
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    // Showing the completed window applies the language once, so the subtitle and the active
    // language label read in Spanish.
    QVERIFY(w.language().EnEspanol);
    QCOMPARE(mainMenuSubtitle(w), kSubtitleEs);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("IdiomaActivo"))->text(), QString::fromUtf8("Español"));
}

void TestStartup::userInputCompletesTheWindowFirst_data()
{
    // The event type is stored as an int column and turned back into a QEvent::Type below.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("onThisWindow");
    QTest::addColumn<bool>("completes");
    QTest::newRow("pointer moves on it") << int(QEvent::MouseMove) << true << true;
    QTest::newRow("press on it") << int(QEvent::MouseButtonPress) << true << true;
    QTest::newRow("key on it") << int(QEvent::KeyPress) << true << true;
    // Enter alone, sent when the window appears under a resting pointer, must not complete it.
    QTest::newRow("pointer resting where it appears") << int(QEvent::Enter) << true << false;
    // Input that reaches another window leaves this one incomplete.
    QTest::newRow("pointer moves on another window") << int(QEvent::MouseMove) << false << false;
    QTest::newRow("key on another window") << int(QEvent::KeyPress) << false << false;
}

void TestStartup::userInputCompletesTheWindowFirst()
{
    QFETCH(int, type);
    QFETCH(bool, onThisWindow);
    QFETCH(bool, completes);
    PreparedStart start("ENG");
    TVELNORA &w = *start.window;
    w.show();
    // A separate top-level widget, never shown, that receives the other-window events directly.
    QWidget other;
    QVERIFY(!w.isComplete());

    // The cast gives both branches of the conditional the same type; the main menu picture stands
    // for the window itself.
    QWidget *target = onThisWindow ? static_cast<QWidget *>(w.screenPicture(Screen::MainMenu)) : &other;
    const QPointF at(10, 10);
    std::unique_ptr<QEvent> event;
    // Each type needs its own event class; a move carries no button, a press carries the left one.
    switch (QEvent::Type(type)) {
    case QEvent::KeyPress:
        event = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        break;
    case QEvent::Enter:
        event = std::make_unique<QEnterEvent>(at, at, target->mapToGlobal(at));
        break;
    default:
        event = std::make_unique<QMouseEvent>(QEvent::Type(type), at, target->mapToGlobal(at),
                                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                              Qt::NoModifier);
        break;
    }
    // sendEvent delivers synchronously, so the completion state can be checked straight after
    // without waiting.
    QApplication::sendEvent(target, event.get());
    QCOMPARE(w.isComplete(), completes);
}

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
