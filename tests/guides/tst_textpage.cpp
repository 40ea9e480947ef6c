/*
 * Qt Test cases that drive the main window through the shared text page. They check which guide
 * page each button opens, the page's fonts and memo height, where back and home lead, how the copy
 * button formats the clipboard, that reference controls do nothing on guide pages, how a follow-up
 * page is undone, how another screen opens the page, and how a language switch treats a page
 * already shown. Data functions feed each row's menu screen, button name and expected index or
 * texts into the test of the same name. Every test starts with start() from WindowTest and uses
 * the guidenav helpers to click controls and read the title and memo.
 */
#include "guidenav.h"

#include "guides/ui/clinicalguides.h"
#include "guides/core/guidetexts.h"
#include "guides/ui/textpage.h"

#include <QRegularExpression>
#include <QtTest>

using namespace guidenav;

// Qt Test calls init before every test function and every data row, so the warning rule covers
// each row on its own.
class TestTextPage : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void guidePageOpensAndReturns_data();
    void guidePageOpensAndReturns();
    void copyOfGuidePage_data();
    void copyOfGuidePage();
    void referencesInertOnGuidePage_data();
    void referencesInertOnGuidePage();
    void homeAfterFollowUpGivesFullGuidePage();
    void pageOpenedByAnotherScreen();
    void languageSwitchLeavesShownPage();
};

void TestTextPage::guidePageOpensAndReturns_data()
{
    // menu is the guide screen that holds the button, button is the control's name, and index is
    // the page's position in that guide's list.
    QTest::addColumn<Screen>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");

    // The index follows the step order, not the button names: "Circle42" is step 2 with index 1,
    // and "Circle43" is step 1 with index 0.
    QTest::newRow("step 1") << Screen::DetectionSteps << "Circle43" << 0;
    QTest::newRow("step 2") << Screen::DetectionSteps << "Circle42" << 1;
    QTest::newRow("step 3") << Screen::DetectionSteps << "Circle44" << 2;
    QTest::newRow("step 4") << Screen::DetectionSteps << "Circle57" << 3;
    QTest::newRow("step 5") << Screen::DetectionSteps << "Circle58" << 4;
    QTest::newRow("step 6") << Screen::DetectionSteps << "Circle56" << 5;
    // These rows index GuideTexts::ageBands() rather than detectionSteps().
    QTest::newRow("childhood") << Screen::FeaturesByAge << "Circle61" << 0;
    QTest::newRow("early adulthood") << Screen::FeaturesByAge << "Circle63" << 1;
    QTest::newRow("later adulthood") << Screen::FeaturesByAge << "Circle64" << 2;
}

// Each octagon shows its own page at its own font sizes, and the back button
// leads to the guide it came from, whatever was shown before.
void TestTextPage::guidePageOpensAndReturns()
{
    QFETCH(Screen, menu);
    QFETCH(QString, button);
    QFETCH(int, index);

    // The window is in English here, so the expected texts below use the false argument.
    TVELNORA &window = start();
    // Leave a page of the other guide open first, so that the return screen
    // has to be rewritten by this page.
    openGuidePage(window, menu == Screen::DetectionSteps ? Screen::FeaturesByAge : Screen::DetectionSteps,
                  menu == Screen::DetectionSteps ? QStringLiteral("Circle61") : QStringLiteral("Circle43"));
    // Going home after this first page leaves the other guide's return screen behind, which the
    // page under test must replace.
    QCOMPARE(window.currentScreen(), Screen::TextPage);
    clickControl(window, QStringLiteral("Circle66")); // home
    QCOMPARE(window.currentScreen(), Screen::MainMenu);

    openGuidePage(window, menu, button);
    QCOMPARE(window.currentScreen(), Screen::TextPage);

    // For the row "step 3" this reads detectionSteps()[2], and for "later adulthood" it reads
    // ageBands()[2].
    const GuidePage &page = menu == Screen::DetectionSteps ? GuideTexts::detectionSteps()[size_t(index)]
                                       : GuideTexts::ageBands()[size_t(index)];
    QCOMPARE(title(window), page.title(false));
    QCOMPARE(memo(window)->toPlainText(), page.body(false));
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("Titol"))), double(page.titleFontSize));
    QCOMPARE(window.kit().fontSize(memo(window)), double(page.memoFontSize));
    // 427 is the full memo height; a follow-up page leaves only 333, as
    // homeAfterFollowUpGivesFullGuidePage shows.
    QCOMPARE(memoHeight(window), 427.0);

    clickControl(window, QStringLiteral("Circle68")); // back
    QCOMPARE(window.currentScreen(), menu);
    // After back, the page must no longer hold a follow-up page number.
    QCOMPARE(window.guides().textPage().followUpPage(), 0);
}

void TestTextPage::copyOfGuidePage_data()
{
    QTest::addColumn<Screen>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("notice");

    // spanish switches the language before the page opens; heading is the expected first clipboard
    // line, and notice is the one message expected.
    QTest::newRow("step page") << Screen::DetectionSteps << "Circle44" << false << "Steps in the detection Fabry Disease's patients"
                               << "Data Exported to Clipboard.";
    QTest::newRow("age page") << Screen::FeaturesByAge << "Circle63" << false << "Clinical feature according to age"
                              << "Data Exported to Clipboard.";
    QTest::newRow("step page es")
        << Screen::DetectionSteps << "Circle57" << true << QString::fromUtf8("Pasos en la detección de pacientes con Enfermedad de Fabry")
        << "Datos exportados al portapapeles.";
    QTest::newRow("age page es") << Screen::FeaturesByAge << "Circle61" << true
                                 << QString::fromUtf8("Características clínicas según edad")
                                 << "Datos exportados al portapapeles.";
}

// The clipboard receives the guide's heading, the page title, an empty line
// and the body, line by line.
void TestTextPage::copyOfGuidePage()
{
    QFETCH(Screen, menu);
    QFETCH(QString, button);
    QFETCH(bool, spanish);
    QFETCH(QString, heading);
    QFETCH(QString, notice);

    TVELNORA &window = start();
    if (spanish)
        switchLanguage(window);
    openGuidePage(window, menu, button);
    clickControl(window, QStringLiteral("Circle69"));

    const QStringList lines = platform().clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(0), heading);
    QCOMPARE(lines.at(1), title(window));
    QCOMPARE(lines.at(2), QString());
    // Joining the body lines again with LF must give back the memo text, so every memo newline has
    // to be written as CRLF.
    QCOMPARE(lines.mid(3).join(QLatin1Char('\n')), memo(window)->toPlainText());
    // Any LF that does not follow a CR fails the test.
    QVERIFY(!platform().clipboard.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    QCOMPARE(platform().notices, QStringList{notice});
    QCOMPARE(window.currentScreen(), Screen::TextPage);
}

void TestTextPage::referencesInertOnGuidePage_data()
{
    QTest::addColumn<Screen>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");

    // Three controls on two pages give six rows, tagged like "step page, BOTREF".
    for (const char *control : {"BOTREF", "RefText", "BLinkRef"}) {
        QTest::addRow("step page, %s", control) << Screen::DetectionSteps << "Circle42" << control;
        QTest::addRow("age page, %s", control) << Screen::FeaturesByAge << "Circle64" << control;
    }
}

void TestTextPage::referencesInertOnGuidePage()
{
    QFETCH(Screen, menu);
    QFETCH(QString, button);
    QFETCH(QString, control);

    TVELNORA &window = start(docsHostSettings());
    // Because every question would be answered yes, a control that reacted would show up either as
    // a recorded question or as an opened URL.
    platform().defaultAnswer = true;
    openGuidePage(window, menu, button);
    clickControl(window, control);
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
    QCOMPARE(window.currentScreen(), Screen::TextPage);
}

// A follow-up page shortens the memo and arms the references button; going
// home undoes both, so the next guide page is whole and its button inert.
void TestTextPage::homeAfterFollowUpGivesFullGuidePage()
{
    TVELNORA &window = start(docsHostSettings());
    platform().defaultAnswer = true;
    // The follow-up page shortens the memo, and this test checks that the guide page opened next
    // restores it.
    openFollowUpTopic(window, QStringLiteral("CLK2"));
    QCOMPARE(memoHeight(window), 333.0);
    clickControl(window, QStringLiteral("Circle66")); // home
    QCOMPARE(window.currentScreen(), Screen::MainMenu);

    openGuidePage(window, Screen::DetectionSteps, QStringLiteral("Circle43"));
    QCOMPARE(window.currentScreen(), Screen::TextPage);
    QCOMPARE(memoHeight(window), 427.0);
    // The real widget height must also match the full rectangle converted to pixels by the kit,
    // not only the value memoHeight reports.
    QCOMPARE(memo(window)->height(), window.kit().toPixels(QRectF(40, 108, 257, 427)).height());
    clickControl(window, QStringLiteral("BOTREF"));
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
}

// The genetics screen opens its information page through the same page.
void TestTextPage::pageOpenedByAnotherScreen()
{
    TVELNORA &window = start();
    // A hand-built page: returnScreen decides where back leads, and the fonts come from the two
    // size fields.
    TextPage page;
    page.title = QStringLiteral("Genetic information");
    page.titleFontSize = 18;
    page.body = QStringLiteral("First line\n\nSecond paragraph");
    page.bodyFontSize = 13;
    page.returnScreen = Screen::Genetics;
    window.guides().textPage().open(page);

    QCOMPARE(window.currentScreen(), Screen::TextPage);
    QCOMPARE(title(window), page.title);
    QCOMPARE(memo(window)->toPlainText(), page.body);
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("Titol"))), 18.0);
    QCOMPARE(window.kit().fontSize(memo(window)), 13.0);

    clickControl(window, QStringLiteral("Circle69"));
    // The first line is a heading that the page fields set here do not contain, and the empty line
    // between the paragraphs becomes CRLF CRLF.
    QCOMPARE(platform().clipboard,
             QStringLiteral("GENETICS\r\nGenetic information\r\n\r\nFirst line\r\n\r\nSecond paragraph"));
    clickControl(window, QStringLiteral("Circle68"));
    QCOMPARE(window.currentScreen(), Screen::Genetics);
}

// A page already shown keeps its language; the next one opened follows the
// new language.
void TestTextPage::languageSwitchLeavesShownPage()
{
    TVELNORA &window = start();
    // "Circle56" is step 6, so it shows detectionSteps()[5].
    openGuidePage(window, Screen::DetectionSteps, QStringLiteral("Circle56"));
    QCOMPARE(title(window), QStringLiteral("Family Study"));

    switchLanguage(window);
    QVERIFY(window.language().EnEspanol);
    QCOMPARE(window.currentScreen(), Screen::TextPage);
    QCOMPARE(title(window), QStringLiteral("Family Study"));
    // The memo still holds the English body even though the language is now Spanish.
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::detectionSteps()[5].body(false));

    // Back and then the same button open the page again, this time with the Spanish texts.
    clickControl(window, QStringLiteral("Circle68"));
    clickControl(window, QStringLiteral("Circle56"));
    QCOMPARE(title(window), QStringLiteral("Estudio Familiar"));
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::detectionSteps()[5].body(true));
}

// QTEST_MAIN creates a widget application, which the window needs.
QTEST_MAIN(TestTextPage)
#include "tst_textpage.moc"
