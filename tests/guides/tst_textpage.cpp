#include "guidenav.h"

#include "guides/ui/clinicalguides.h"
#include "guides/core/guidetexts.h"
#include "guides/ui/textpage.h"

#include <QtTest>

using namespace guidenav;

class TestTextPage : public WindowTest
{
    Q_OBJECT

private slots:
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
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");

    QTest::newRow("step 1") << 10 << "Circle43" << 0;
    QTest::newRow("step 2") << 10 << "Circle42" << 1;
    QTest::newRow("step 3") << 10 << "Circle44" << 2;
    QTest::newRow("step 4") << 10 << "Circle57" << 3;
    QTest::newRow("step 5") << 10 << "Circle58" << 4;
    QTest::newRow("step 6") << 10 << "Circle56" << 5;
    QTest::newRow("childhood") << 11 << "Circle61" << 0;
    QTest::newRow("early adulthood") << 11 << "Circle63" << 1;
    QTest::newRow("later adulthood") << 11 << "Circle64" << 2;
}

// Each octagon shows its own page at its own font sizes, and the back button
// leads to the guide it came from, whatever was shown before.
void TestTextPage::guidePageOpensAndReturns()
{
    QFETCH(int, menu);
    QFETCH(QString, button);
    QFETCH(int, index);

    TVELNORA &window = start();
    // Leave a page of the other guide open first, so that the return screen
    // has to be rewritten by this page.
    openGuidePage(window, menu == 10 ? 11 : 10, menu == 10 ? QStringLiteral("Circle61") : QStringLiteral("Circle43"));
    QCOMPARE(window.shownScreen(), 12);
    clickControl(window, QStringLiteral("Circle66")); // home
    QCOMPARE(window.shownScreen(), 4);

    openGuidePage(window, menu, button);
    QCOMPARE(window.shownScreen(), 12);

    const GuidePage &page = menu == 10 ? GuideTexts::detectionSteps()[size_t(index)]
                                       : GuideTexts::ageBands()[size_t(index)];
    QCOMPARE(title(window), page.title(false));
    QCOMPARE(memo(window)->toPlainText(), page.body(false));
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("Titol"))), double(page.titleFontSize));
    QCOMPARE(window.kit().fontSize(memo(window)), double(page.memoFontSize));
    QCOMPARE(memoHeight(window), 427.0);

    clickControl(window, QStringLiteral("Circle68")); // back
    QCOMPARE(window.shownScreen(), menu);
    QCOMPARE(window.guides().textPage().followUpPage(), 0);
}

void TestTextPage::copyOfGuidePage_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("notice");

    QTest::newRow("step page") << 10 << "Circle44" << false << "Steps in the detection Fabry Disease's patients"
                               << "Data Exported to Clipboard.";
    QTest::newRow("age page") << 11 << "Circle63" << false << "Clinical feature according to age"
                              << "Data Exported to Clipboard.";
    QTest::newRow("step page es")
        << 10 << "Circle57" << true << QString::fromUtf8("Pasos en la detección de pacientes con Enfermedad de Fabry")
        << "Datos exportados al portapapeles.";
    QTest::newRow("age page es") << 11 << "Circle61" << true
                                 << QString::fromUtf8("Características clínicas según edad")
                                 << "Datos exportados al portapapeles.";
}

// The clipboard receives the guide's heading, the page title, an empty line
// and the body, line by line.
void TestTextPage::copyOfGuidePage()
{
    QFETCH(int, menu);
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
    QCOMPARE(lines.mid(3).join(QLatin1Char('\n')), memo(window)->toPlainText());
    QVERIFY(!platform().clipboard.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    QCOMPARE(platform().notices, QStringList{notice});
    QCOMPARE(window.shownScreen(), 12);
}

void TestTextPage::referencesInertOnGuidePage_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");

    for (const char *control : {"BOTREF", "RefText", "BLinkRef"}) {
        QTest::addRow("step page, %s", control) << 10 << "Circle42" << control;
        QTest::addRow("age page, %s", control) << 11 << "Circle64" << control;
    }
}

void TestTextPage::referencesInertOnGuidePage()
{
    QFETCH(int, menu);
    QFETCH(QString, button);
    QFETCH(QString, control);

    TVELNORA &window = start(docsHostSettings());
    platform().defaultAnswer = true;
    openGuidePage(window, menu, button);
    clickControl(window, control);
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
    QCOMPARE(window.shownScreen(), 12);
}

// A follow-up page shortens the memo and arms the references button; going
// home undoes both, so the next guide page is whole and its button inert.
void TestTextPage::homeAfterFollowUpGivesFullGuidePage()
{
    TVELNORA &window = start(docsHostSettings());
    platform().defaultAnswer = true;
    openFollowUpTopic(window, QStringLiteral("CLK2"));
    QCOMPARE(memoHeight(window), 333.0);
    clickControl(window, QStringLiteral("Circle66")); // home
    QCOMPARE(window.shownScreen(), 4);

    openGuidePage(window, 10, QStringLiteral("Circle43"));
    QCOMPARE(window.shownScreen(), 12);
    QCOMPARE(memoHeight(window), 427.0);
    QCOMPARE(memo(window)->height(), window.kit().toPixels(QRectF(40, 108, 257, 427)).height());
    clickControl(window, QStringLiteral("BOTREF"));
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
}

// The genetics screen opens its information page through the same page.
void TestTextPage::pageOpenedByAnotherScreen()
{
    TVELNORA &window = start();
    TextPage page;
    page.title = QStringLiteral("Genetic information");
    page.titleFontSize = 18;
    page.body = QStringLiteral("First line\n\nSecond paragraph");
    page.bodyFontSize = 13;
    page.returnScreen = Screen::Genetics;
    window.guides().textPage().open(page);

    QCOMPARE(window.shownScreen(), 12);
    QCOMPARE(title(window), page.title);
    QCOMPARE(memo(window)->toPlainText(), page.body);
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("Titol"))), 18.0);
    QCOMPARE(window.kit().fontSize(memo(window)), 13.0);

    clickControl(window, QStringLiteral("Circle69"));
    QCOMPARE(platform().clipboard,
             QStringLiteral("GENETICS\r\nGenetic information\r\n\r\nFirst line\r\n\r\nSecond paragraph"));
    clickControl(window, QStringLiteral("Circle68"));
    QCOMPARE(window.shownScreen(), 14);
}

// A page already shown keeps its language; the next one opened follows the
// new language.
void TestTextPage::languageSwitchLeavesShownPage()
{
    TVELNORA &window = start();
    openGuidePage(window, 10, QStringLiteral("Circle56"));
    QCOMPARE(title(window), QStringLiteral("Family Study"));

    switchLanguage(window);
    QVERIFY(window.language().EnEspanol);
    QCOMPARE(window.shownScreen(), 12);
    QCOMPARE(title(window), QStringLiteral("Family Study"));
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::detectionSteps()[5].body(false));

    clickControl(window, QStringLiteral("Circle68"));
    clickControl(window, QStringLiteral("Circle56"));
    QCOMPARE(title(window), QStringLiteral("Estudio Familiar"));
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::detectionSteps()[5].body(true));
}

QTEST_MAIN(TestTextPage)
#include "tst_textpage.moc"
