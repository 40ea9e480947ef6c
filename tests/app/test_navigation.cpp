/*
 * Checks screen switching in the main window. Pantalla, called with a number or a Screen value,
 * shows one panel and hides the others, and the round buttons on each panel switch screens when a
 * click lands inside their circle. Tests start a window through WindowTest, call Pantalla for the
 * starting screen, then click a named control or a point in panel units. They read back
 * currentScreen, shownScreen and every panel's visibility. Exit buttons ask through the platform
 * and set an exit code only on yes, and the scale tests cover commonScreenScale, which fits the
 * fixed 305 x 559 panel to the client area.
 */
#include "windowtest.h"

#include "app/core/startup.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/textpage.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <limits>

// Moving between the screens with the round buttons drawn on them.
class TestNavigation : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void numberedScreens_data();
    void numberedScreens();
    void numbersOutOfRangeShowNoScreen_data();
    void numbersOutOfRangeShowNoScreen();
    void navigationButtons_data();
    void navigationButtons();
    void clickOutsideTheCircleDoesNothing();
    void switchingToTheShownScreenChangesNothing();
    void guideHomeRestoresTheTextPage();
    void exitAsksAndEndsOnYes_data();
    void exitAsksAndEndsOnYes();
    void scaleSearch_data();
    void scaleSearch();
    void windowUsesTheScaleOfItsClientArea();
    void infoButtonBlinksTheTermsRing();
};

// The documented entry point Pantalla(int) shows screen n, the panel Mnn, and
// hides the others: the one place where screens go by number.
void TestNavigation::numberedScreens_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Screen>("screen");

    // The panel's objectName is M followed by the number in two digits, which numberedScreens
    // checks against the Screen value.
    QTest::newRow("M00") << 0 << Screen::About;
    QTest::newRow("M01") << 1 << Screen::PatientData;
    QTest::newRow("M02") << 2 << Screen::Results;
    QTest::newRow("M03") << 3 << Screen::OrganCheckList;
    QTest::newRow("M04") << 4 << Screen::MainMenu;
    QTest::newRow("M05") << 5 << Screen::Formulas;
    QTest::newRow("M06") << 6 << Screen::OrganResults;
    QTest::newRow("M07") << 7 << Screen::Flowchart;
    QTest::newRow("M08") << 8 << Screen::Terms;
    QTest::newRow("M09") << 9 << Screen::ClinicalManifestations;
    QTest::newRow("M10") << 10 << Screen::DetectionSteps;
    QTest::newRow("M11") << 11 << Screen::FeaturesByAge;
    QTest::newRow("M12") << 12 << Screen::TextPage;
    QTest::newRow("M13") << 13 << Screen::HighRisk;
    QTest::newRow("M14") << 14 << Screen::Genetics;
    QTest::newRow("M15") << 15 << Screen::FollowUp;
    QTest::newRow("M16") << 16 << Screen::RenalFollowUp;
}

void TestNavigation::numberedScreens()
{
    QFETCH(int, n);
    QFETCH(Screen, screen);
    TVELNORA &w = start();
    // From a screen other than the one to be shown.
    w.Pantalla(screen == Screen::MainMenu ? Screen::About : Screen::MainMenu);
    w.Pantalla(n);
    QCOMPARE(w.currentScreen(), screen);
    QCOMPARE(w.shownScreen(), n);
    QCOMPARE(w.screen(n), w.screen(screen));
    QCOMPARE(w.screen(screen)->objectName(), QString::asprintf("M%02d", n));
    // Afterwards only the panel numbered n is visible.
    for (int other = 0; other < kScreenCount; ++other)
        QCOMPARE(w.screen(other)->isVisible(), other == n);
}

void TestNavigation::numbersOutOfRangeShowNoScreen_data()
{
    QTest::addColumn<int>("n");
    // Values just outside 0..16 on both sides, a large one, and the most negative int.
    QTest::newRow("-1") << -1;
    QTest::newRow("17") << 17;
    QTest::newRow("99") << 99;
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
}

// As documented, a number outside 0..16 leaves no screen shown, and the
// window goes on as before with the next screen asked for.
void TestNavigation::numbersOutOfRangeShowNoScreen()
{
    QFETCH(int, n);
    TVELNORA &w = start();
    w.Pantalla(Screen::MainMenu);
    w.Pantalla(n);
    // currentScreen returns an empty optional here, while shownScreen reports -1 and screen(n)
    // gives null.
    QCOMPARE(w.currentScreen(), std::optional<Screen>());
    QCOMPARE(w.shownScreen(), -1);
    QCOMPARE(w.screen(n), nullptr);
    // A later valid switch must still work normally.
    w.Pantalla(Screen::FollowUp);
    QCOMPARE(w.currentScreen(), Screen::FollowUp);
}

void TestNavigation::navigationButtons_data()
{
    QTest::addColumn<Screen>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Screen>("to");

    // Each entry pairs a button on the from screen with the screen it leads to; row names take the
    // from screen's number, as in "M04 Circle7".
    const struct { Screen from; const char *button; Screen to; } rows[] = {
        {Screen::About, "Circle50", Screen::MainMenu},
        {Screen::PatientData, "Circle1", Screen::MainMenu},
        {Screen::PatientData, "Circle101", Screen::ClinicalManifestations},
        {Screen::Results, "Circle22", Screen::MainMenu},
        {Screen::Results, "Circle3", Screen::Formulas},
        {Screen::Results, "Circle27", Screen::PatientData},
        {Screen::Results, "Circle54", Screen::Flowchart},
        {Screen::OrganCheckList, "Circle32", Screen::MainMenu},
        {Screen::MainMenu, "Circle7", Screen::About},
        {Screen::MainMenu, "Circle53", Screen::ClinicalManifestations},
        {Screen::MainMenu, "Circle104", Screen::FollowUp},
        {Screen::Formulas, "Circle10", Screen::Results},
        {Screen::OrganResults, "Circle14", Screen::MainMenu},
        {Screen::OrganResults, "Circle5", Screen::OrganCheckList},
        {Screen::Flowchart, "Circle33", Screen::MainMenu},
        {Screen::Flowchart, "Circle67", Screen::Results},
        {Screen::ClinicalManifestations, "Circle15", Screen::MainMenu},
        {Screen::ClinicalManifestations, "Circle39", Screen::DetectionSteps},
        {Screen::ClinicalManifestations, "Circle40", Screen::FeaturesByAge},
        {Screen::ClinicalManifestations, "Circle71", Screen::HighRisk},
        {Screen::ClinicalManifestations, "Circle51", Screen::PatientData},
        {Screen::DetectionSteps, "Circle46", Screen::ClinicalManifestations},
        {Screen::DetectionSteps, "Circle41", Screen::MainMenu},
        {Screen::FeaturesByAge, "Circle62", Screen::ClinicalManifestations},
        {Screen::FeaturesByAge, "Circle60", Screen::MainMenu},
        {Screen::TextPage, "Circle66", Screen::MainMenu},
        {Screen::HighRisk, "Circle75", Screen::ClinicalManifestations},
        {Screen::HighRisk, "Circle73", Screen::MainMenu},
        {Screen::Genetics, "Circle82", Screen::MainMenu},
        {Screen::FollowUp, "Circle96", Screen::MainMenu},
        {Screen::FollowUp, "Circle120", Screen::RenalFollowUp},
        {Screen::RenalFollowUp, "Circle121", Screen::MainMenu},
        {Screen::About, "Circle49", Screen::Terms},
    };
    for (const auto &row : rows)
        QTest::addRow("M%02d %s", screenNumber(row.from), row.button) << row.from << QString::fromLatin1(row.button) << row.to;
}

void TestNavigation::navigationButtons()
{
    QFETCH(Screen, from);
    QFETCH(QString, button);
    QFETCH(Screen, to);

    TVELNORA &w = start();
    w.Pantalla(from);
    clickControl(w, button);
    QCOMPARE(w.currentScreen(), to);
    // Only the target panel is left visible.
    for (int n = 0; n < kScreenCount; ++n)
        QCOMPARE(w.screen(Screen(n))->isVisible(), Screen(n) == to);
    // Navigation buttons never ask a question.
    QVERIFY(platform().questions.isEmpty());
}

void TestNavigation::clickOutsideTheCircleDoesNothing()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::ClinicalManifestations);
    // Circle71 is 103 by 91 at (32, 371): its circle has a diameter of 91, so
    // the top-left corner of the box is outside it.
    clickAtUnits(w, Screen::ClinicalManifestations, QPointF(34, 373));
    QCOMPARE(w.currentScreen(), Screen::ClinicalManifestations);
    // The centre of the same box is inside.
    clickAtUnits(w, Screen::ClinicalManifestations, QPointF(32 + 51.5, 371 + 45.5));
    QCOMPARE(w.currentScreen(), Screen::HighRisk);
}

void TestNavigation::switchingToTheShownScreenChangesNothing()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::FeaturesByAge);
    const QRect before = w.screen(Screen::FeaturesByAge)->geometry();
    // Showing the screen that is already shown keeps its geometry and its visibility.
    w.Pantalla(Screen::FeaturesByAge);
    QCOMPARE(w.currentScreen(), Screen::FeaturesByAge);
    QCOMPARE(w.screen(Screen::FeaturesByAge)->geometry(), before);
    QVERIFY(w.screen(Screen::FeaturesByAge)->isVisible());
}

void TestNavigation::guideHomeRestoresTheTextPage()
{
    TVELNORA &w = start();
    // P12Txt is the text page's text box, and its height in panel units depends on the page shown.
    auto *memo = w.control<QPlainTextEdit>(QStringLiteral("P12Txt"));
    w.Pantalla(Screen::FollowUp);
    // CLK3 opens follow-up topic 3 on the text page, where the text box is 333 units tall.
    clickControl(w, QStringLiteral("CLK3"));
    QCOMPARE(w.currentScreen(), Screen::TextPage);
    QCOMPARE(w.kit().unitRect(memo).height(), 333.0);
    QCOMPARE(w.guides().textPage().followUpPage(), 3);
    // Circle66 returns to the main menu and resets the text page: the box is 427 units tall again,
    // that height converts to pixels through the kit, and the follow-up topic is 0.
    clickControl(w, QStringLiteral("Circle66"));
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QCOMPARE(w.kit().unitRect(memo).height(), 427.0);
    QCOMPARE(memo->height(), w.kit().toPixels(427));
    QCOMPARE(w.guides().textPage().followUpPage(), 0);
}

void TestNavigation::exitAsksAndEndsOnYes_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    const struct { Screen screen; const char *button; } rows[] = {
        {Screen::About, "Salir"},
        {Screen::PatientData, "Circle2"},
        {Screen::Results, "Circle24"},
        {Screen::OrganCheckList, "Circle31"},
        {Screen::MainMenu, "Circle6"},
        {Screen::Formulas, "Circle9"},
        {Screen::OrganResults, "Circle12"},
        {Screen::Flowchart, "Circle16"},
        {Screen::ClinicalManifestations, "Circle13"},
        {Screen::DetectionSteps, "Circle17"},
        {Screen::FeaturesByAge, "Circle59"},
        {Screen::TextPage, "Circle65"},
        {Screen::HighRisk, "Circle72"},
        {Screen::Genetics, "Circle78"},
        {Screen::FollowUp, "Circle95"},
        {Screen::RenalFollowUp, "Circle123"},
    };
    for (const auto &row : rows)
        QTest::addRow("%s", row.button) << row.screen << QString::fromLatin1(row.button);
}

void TestNavigation::exitAsksAndEndsOnYes()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    TVELNORA &w = start();
    w.Pantalla(screen);

    // The first answer is no: the English question is asked, no exit code is set and the screen
    // stays.
    platform().answers = {false};
    clickControl(w, button);
    QCOMPARE(platform().questions, QStringList{QStringLiteral("Exit the program?")});
    QVERIFY(!platform().exitCode);
    QCOMPARE(w.currentScreen(), screen);

    // The language is then switched to Spanish and the answer is yes, so the Spanish question is
    // asked and exit code 0 is recorded.
    w.language().EnEspanol = true;
    platform().answers = {true};
    clickControl(w, button);
    QCOMPARE(platform().questions.last(), QStringLiteral("¿Salir de la aplicación?"));
    QCOMPARE(platform().exitCode, std::optional<int>(0));
}

void TestNavigation::scaleSearch_data()
{
    QTest::addColumn<QSizeF>("client");
    QTest::addColumn<float>("scale");
    // Worked out by stepping a 32-bit float by 0.05 until the centred
    // 305 x 559 panel is within 4 units of an edge, then two steps back.
    // 500 x 860: the top edge reaches the margin first, at 1.55 (k = 11).
    QTest::newRow("standard window") << QSizeF(500, 860) << (1.0f + 0.05f * 11 - 0.1f);
    // Width-bound: 400 x 2000 reaches the left margin at 1.30 (k = 6).
    QTest::newRow("narrow window") << QSizeF(400, 2000) << (1.0f + 0.05f * 6 - 0.1f);
    // The first step already reaches the margin.
    QTest::newRow("tiny client area") << QSizeF(300, 500) << 0.95f;
    // A width of 305 * 1.05 + 8 leaves exactly 4 units on each side at the first step, so the
    // result is 0.95, as for the tiny client area.
    QTest::newRow("exactly at the margin") << QSizeF(305 * 1.05 + 8, 2000) << 0.95f;
}

void TestNavigation::scaleSearch()
{
    QFETCH(QSizeF, client);
    QFETCH(float, scale);
    // The float is compared within 1e-5 rather than exactly, and it is printed with nine digits on
    // failure.
    QVERIFY2(qAbs(commonScreenScale(client) - scale) < 1e-5f,
             qPrintable(QString::number(commonScreenScale(client), 'g', 9)));
}

void TestNavigation::windowUsesTheScaleOfItsClientArea()
{
    TVELNORA &w = start();
    // The window opens at 500 x 860 on the main menu, and its kit scale is the one
    // commonScreenScale gives for that client size.
    QCOMPARE(w.size(), QSize(500, 860));
    QCOMPARE(w.windowTitle(), QStringLiteral("Velnora: Main menu")); // the screen shown
    QCOMPARE(w.kit().scale(), double(commonScreenScale(QSizeF(500, 860))));
    // Every screen has the same size and is centred.
    for (int n = 0; n < kScreenCount; ++n) {
        const QRect g = w.screen(n)->geometry();
        QCOMPARE(g.size(), QSize(w.kit().toPixels(305), w.kit().toPixels(559)));
        // Centring may be one pixel off because of integer division and pixel rounding.
        QVERIFY(qAbs(g.center().x() - w.width() / 2) <= 1);
        QVERIFY(qAbs(g.center().y() - w.height() / 2) <= 1);
    }
}

void TestNavigation::infoButtonBlinksTheTermsRing()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::MainMenu);
    // Circle7 opens About and blinks the terms ring: the platform records 750 ms of sleep, three
    // times 250, and the RemarcaCOL ring ends hidden.
    clickControl(w, QStringLiteral("Circle7"));
    QCOMPARE(w.currentScreen(), Screen::About);
    QCOMPARE(platform().sleptMs, 3 * 250);
    QVERIFY(w.control(QStringLiteral("RemarcaCOL"))->isHidden());
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
