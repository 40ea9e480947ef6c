#include "windowfixture.h"

#include "app/startup.h"

#include <QTest>

#include <functional>
#include <QTimer>

// The first start, the terms of use and the acceptance record.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startWithRecordShowsTheMainMenu();
    void recordOfAnyContentCountsAsAcceptance_data();
    void recordOfAnyContentCountsAsAcceptance();
    void noToTheProfessionalQuestionEndsWithoutFiles();
    void firstAcceptance();
    void noToTheTermsDeletesTheRecordAndEnds();
    void reviewKeepsTheFirstAcceptanceDate();
    void recordLine_data();
    void recordLine();
    void editionNamesThisPlatform();
    void startupTickShowsTheUpdateLabelAndBlinks();
};

namespace {
const QString kProfessionalQuestion = QStringLiteral(
    "Esta app está dirigida al sector médico.\n¿Es un profesional sanitario?\n\n"
    "This app is aimed at the medical sector.\nAre you a health professional?");
const QString kTermsQuestion =
    QStringLiteral("Do you accept the terms of use of the program?\n\n¿Acepta los terminos de uso del programa?");
} // namespace

void TestStartup::startWithRecordShowsTheMainMenu()
{
    WindowFixture fixture(true);
    fixture.show(true);
    TVELNORA &w = fixture.window();
    QCOMPARE(w.shownScreen(), 4);
    QVERIFY(fixture.platform.questions.isEmpty());
    QVERIFY(w.timer1()->isActive());
    QCOMPARE(w.timer1()->interval(), 1000);
    QCOMPARE(w.licensePath(), fixture.data.file(QStringLiteral("Velnora.LIC")));
    QCOMPARE(w.languagePath(), fixture.data.file(QStringLiteral("Velnora.CNF")));
}

void TestStartup::recordOfAnyContentCountsAsAcceptance_data()
{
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
    QCOMPARE(fixture.window().shownScreen(), 4);
    QVERIFY(fixture.platform.questions.isEmpty());
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), content);
}

void TestStartup::noToTheProfessionalQuestionEndsWithoutFiles()
{
    WindowFixture fixture(false);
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
    WindowFixture fixture(false);
    fixture.platform.answers = {true};
    fixture.show(true);
    TVELNORA &w = fixture.window();
    QCOMPARE(w.shownScreen(), 8);
    QVERIFY(!w.timer1()->isActive());
    QVERIFY(!fixture.platform.exitCode);

    int reports = 0;
    bool newsAllowed = true;
    w.setUsageExchange([&](const QString &programa, std::function<void(bool)> whenDone) {
        ++reports;
        newsAllowed = w.state().MostrarNoticias;
        whenDone(programa == QLatin1String("VELNORA"));
    });
    fixture.platform.answers = {false}; // the sponsor question
    clickControl(w, QStringLiteral("Circle47"));

    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), licenseRecordLine(fixture.platform.clock).toLatin1());
    QCOMPARE(w.shownScreen(), 4);
    QCOMPARE(reports, 1);
    QVERIFY(!newsAllowed);
    QVERIFY(w.state().MostrarNoticias);
    QCOMPARE(fixture.platform.questions.last(), QStringLiteral("Do you want to go to the Dorvane website?"));
    // Ring 500 ms, waits of 1000 ms twice and five blinks of 500 + 500 ms.
    QCOMPARE(fixture.platform.sleptMs, 500 + 1000 + 5 * 1000 + 1000);
    for (const char *name : {"Circle49", "Circle50", "Salir"})
        QVERIFY(w.control(QLatin1String(name))->isEnabled());
    QVERIFY(w.control(QStringLiteral("RemarcaCOL"))->isHidden());
    QVERIFY(w.control(QStringLiteral("LabelUpdates"))->isHidden());
}

void TestStartup::noToTheTermsDeletesTheRecordAndEnds()
{
    WindowFixture fixture(true);
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(0);
    clickControl(w, QStringLiteral("Circle49"));
    QCOMPARE(w.shownScreen(), 8);
    fixture.platform.answers = {false};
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
    WindowFixture fixture(true);
    const QByteArray first = fixture.data.read(QStringLiteral("Velnora.LIC"));
    fixture.show();
    TVELNORA &w = fixture.window();
    w.Pantalla(0);
    clickControl(w, QStringLiteral("Circle49"));
    fixture.platform.clock = QDateTime(QDate(2027, 3, 1), QTime(9, 5));
    fixture.platform.answers = {true};
    clickControl(w, QStringLiteral("Circle48"));
    QCOMPARE(w.shownScreen(), 0);
    QCOMPARE(fixture.data.read(QStringLiteral("Velnora.LIC")), first);
    QVERIFY(!fixture.platform.exitCode);
    // Only the terms question was asked: no sponsor question on a review.
    QCOMPARE(fixture.platform.questions.size(), 1);
}

void TestStartup::recordLine_data()
{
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
    w.setUsageExchange([&](const QString &, std::function<void(bool)> whenDone) {
        labelShownDuringReport = w.control(QStringLiteral("LabelUpdates"))->isVisible();
        whenDone(true);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!w.timer1()->isActive(), 5000);
    QVERIFY(labelShownDuringReport);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("LabelUpdates"))->text(), QStringLiteral("Checking Updates ..."));
    QVERIFY(w.control(QStringLiteral("LabelUpdates"))->isHidden());
    QCOMPARE(fixture.platform.sleptMs, 3 * 250);

    // When the report stops with an error the label is hidden and nothing blinks.
    WindowFixture failing(true);
    failing.show();
    failing.window().setUsageExchange([](const QString &, std::function<void(bool)> whenDone) {
        whenDone(false);
    });
    failing.window().Timer1Timer();
    QVERIFY(failing.window().control(QStringLiteral("LabelUpdates"))->isHidden());
    QCOMPARE(failing.platform.sleptMs, 0);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
