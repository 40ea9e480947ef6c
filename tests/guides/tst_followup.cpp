/*
 * Drives the follow-up guide of the main window through its five topic buttons and checks the text
 * page each one opens, the way back to the guide, the references question, the fade of the
 * references frame and the copy to the clipboard. Each test gets its window from WindowTest's
 * start(), sometimes with settings that give the documentation site a host, and walks the screens
 * with the guidenav helpers. The platform() fake records the questions asked, the URLs opened, the
 * clipboard text and the notices, and it supplies the answers to the questions. The fade is driven
 * by calling the follow-up guide's Timer3Timer handler directly, one tick at a time, so each step
 * can be checked without waiting on real time.
 */
#include "guidenav.h"

#include "guides/ui/clinicalguides.h"
#include "guides/ui/followupguide.h"
#include "guides/ui/textpage.h"
#include "guides/core/guidetexts.h"

#include <QRegularExpression>
#include <QtTest>

using namespace guidenav;

namespace {

// The follow-up guide reached through the window's guides; its Timer3Timer handler is what tick()
// calls.
FollowUpGuide *followUp(TVELNORA &window)
{
    return &window.guides().followUp();
}

// The fade timer, found by its object name; the tests read its interval and whether it is active
// to follow the fade.
QTimer *timer3(TVELNORA &window)
{
    return window.control<QTimer>(QStringLiteral("Timer3"));
}

// One tick of the fade timer, as the timer delivers it.
void tick(TVELNORA &window)
{
    // The activity check makes every tick fail the test if the fade has already stopped, so a loop
    // of ticks also proves that the timer kept running up to its last step.
    QVERIFY(timer3(window)->isActive());
    followUp(window)->Timer3Timer();
}

// The references caption; its text is set when a topic page opens, as
// captionFollowsLanguageAtOpening shows.
QString caption(TVELNORA &window)
{
    return window.control<TextLabel>(QStringLiteral("RefText"))->text();
}

} // namespace

class TestFollowUp : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void topicOpensShortPage_data();
    void topicOpensShortPage();
    void backRestoresGuide();
    void topicReferences_data();
    void topicReferences();
    void fadeSequence();
    void reopeningRestartsFadeWithoutPause();
    void fadeRunsOnAfterLeaving();
    void captionFollowsLanguageAtOpening();
    void copyOfFollowUpPage();
};

// Each row holds the topic's button, its 1-based topic number as the text page records it, the
// language, the expected title and the memo font size, which is 12 for renal and 14 or 15 for the
// other topics.
void TestFollowUp::topicOpensShortPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("topic");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("memoFont");

    QTest::newRow("renal") << "CLK1" << 1 << false << "RENAL" << 12;
    QTest::newRow("cardiac") << "CLK2" << 2 << false << "CARDIAC" << 14;
    QTest::newRow("others") << "CLK3" << 3 << false << "OTHERS" << 14;
    QTest::newRow("biomarkers") << "CLK4" << 4 << false << "BIOMARKERS" << 15;
    QTest::newRow("immunogenicity") << "CLK5" << 5 << false << "IMMUNOGENICITY" << 15;
    QTest::newRow("cardiac es") << "CLK2" << 2 << true << QString::fromUtf8("CARDÍACO") << 14;
    QTest::newRow("immunogenicity es") << "CLK5" << 5 << true << "INMUNOGENICIDAD" << 15;
}

void TestFollowUp::topicOpensShortPage()
{
    QFETCH(QString, button);
    QFETCH(int, topic);
    QFETCH(bool, spanish);
    QFETCH(QString, title);
    QFETCH(int, memoFont);

    TVELNORA &window = start();
    if (spanish)
        switchLanguage(window);
    openFollowUpTopic(window, button);

    QCOMPARE(window.currentScreen(), Screen::TextPage);
    QCOMPARE(window.guides().textPage().followUpPage(), topic);
    QCOMPARE(window.guides().textPage().returnScreen(), Screen::FollowUp);
    QCOMPARE(guidenav::title(window), title);
    // The topic number is 1-based while followUpTopics() is indexed from 0, so CLK2 (topic 2) is
    // compared with entry 1.
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::followUpTopics()[size_t(topic - 1)].body(spanish));
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("Titol"))), 18.0);
    QCOMPARE(window.kit().fontSize(memo(window)), double(memoFont));
    // On a follow-up page the memo is 333 layout units high, against 427 back on the guide; the
    // next check compares its pixel height with what the kit makes of the rect at 40,108 sized 257
    // by 333.
    QCOMPARE(memoHeight(window), 333.0);
    QCOMPARE(memo(window)->height(), window.kit().toPixels(QRectF(40, 108, 257, 333)).height());
    // The caption is padded with leading blanks, seven before the English word and eight before
    // the Spanish one, and it must match exactly.
    QCOMPARE(caption(window), spanish ? QStringLiteral("        REFERENCIAS") : QStringLiteral("       REFERENCES"));
    QVERIFY(window.control(QStringLiteral("RefText"))->isVisible());
    QVERIFY(frame(window)->isVisible());
}

void TestFollowUp::backRestoresGuide()
{
    // With a docs host set and Yes as the default answer, a references button that did ask would
    // go on to open a URL, so the empty records below show that the button did nothing.
    TVELNORA &window = start(docsHostSettings());
    platform().defaultAnswer = true;
    openFollowUpTopic(window, QStringLiteral("CLK1"));
    clickControl(window, QStringLiteral("Circle68"));
    QCOMPARE(window.currentScreen(), Screen::FollowUp);
    // Back on the guide the memo is 427 units high again, and the text page no longer records a
    // follow-up topic (0).
    QCOMPARE(memoHeight(window), 427.0);
    QCOMPARE(window.guides().textPage().followUpPage(), 0);

    // The next guide page has an inert references button.
    clickControl(window, QStringLiteral("Circle96")); // home
    // Circle61 opens a page of the age features guide, whose references button must neither ask
    // nor open anything.
    openGuidePage(window, Screen::FeaturesByAge, QStringLiteral("Circle61"));
    clickControl(window, QStringLiteral("BOTREF"));
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
}

void TestFollowUp::topicReferences_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("url");

    // The URL is filled in two steps: this arg() puts in the host and leaves %2 for the language
    // path segment, ing for English and esp for Spanish.
    const QString page = QStringLiteral("https://%1/velnora/docs/%2/fu3.htm").arg(QLatin1String(kDocsHost));
    QTest::newRow("yes") << false << true << "BOTREF" << "Do you want to open the web references?"
                         << page.arg(QStringLiteral("ing"));
    QTest::newRow("yes through the caption") << false << true << "RefText"
                                             << "Do you want to open the web references?"
                                             << page.arg(QStringLiteral("ing"));
    QTest::newRow("yes es") << true << true << "BOTREF" << QString::fromUtf8("¿Desea abrir las referencias web?")
                            << page.arg(QStringLiteral("esp"));
    // On No the question is still asked once, but no URL is opened, which the empty url column
    // expresses.
    QTest::newRow("no") << false << false << "BOTREF" << "Do you want to open the web references?" << QString();
}

// On topic 3 the references button asks, and opens the topic's page of the
// current language only on Yes.
void TestFollowUp::topicReferences()
{
    QFETCH(bool, spanish);
    QFETCH(bool, answer);
    QFETCH(QString, control);
    QFETCH(QString, question);
    QFETCH(QString, url);

    TVELNORA &window = start(docsHostSettings());
    // Exactly one answer is queued; the comparison of questions below also proves that the button
    // asks only once.
    platform().answers = {answer};
    if (spanish)
        switchLanguage(window);
    openFollowUpTopic(window, QStringLiteral("CLK3"));
    // control is either the BOTREF button or the RefText caption, and the rows expect both to
    // behave alike.
    clickControl(window, control);

    QCOMPARE(platform().questions, QStringList{question});
    if (url.isEmpty())
        QVERIFY(platform().openedUrls.isEmpty());
    else
        QCOMPARE(platform().openedUrls, QList<QUrl>{QUrl(url)});
    // The page stays on screen whatever the answer.
    QCOMPARE(window.currentScreen(), Screen::TextPage);
}

// A second at full strength, nine steps of a tenth 125 ms apart, then the
// frame disappears and the timer is ready for the next page.
void TestFollowUp::fadeSequence()
{
    // The timer is idle until a topic page opens, then it starts with a 1000 ms interval for the
    // pause at full opacity.
    TVELNORA &window = start();
    QVERIFY(!timer3(window)->isActive());
    openFollowUpTopic(window, QStringLiteral("CLK4"));
    QVERIFY(frame(window)->isVisible());
    QCOMPARE(frameOpacity(window), 1.0);
    QVERIFY(timer3(window)->isActive());
    QCOMPARE(timer3(window)->interval(), 1000);

    // Each tick lowers the opacity by a tenth: the first one ends the pause, gives 0.9 and sets
    // the interval to 125, and the ninth gives 0.1. The tolerance absorbs floating-point rounding
    // in the computed opacity.
    for (int step = 1; step <= 9; ++step) {
        tick(window);
        QVERIFY2(qAbs(frameOpacity(window) - (1.0 - step / 10.0)) < 1e-9, qPrintable(QString::number(step)));
        QVERIFY(frame(window)->isVisible());
        QCOMPARE(timer3(window)->interval(), 125);
        QVERIFY(timer3(window)->isActive());
    }

    // The tenth tick hides the frame, stops the timer and restores opacity 1.0 and the 1000 ms
    // interval; frameOpacity also reads 1.0 when no opacity effect is set.
    tick(window);
    QVERIFY(frame(window)->isHidden());
    QCOMPARE(frameOpacity(window), 1.0);
    QVERIFY(!timer3(window)->isActive());
    QCOMPARE(timer3(window)->interval(), 1000);

    // The next page shows the frame again, with the pause.
    clickControl(window, QStringLiteral("Circle68"));
    clickControl(window, QStringLiteral("CLK1"));
    QVERIFY(frame(window)->isVisible());
    QCOMPARE(timer3(window)->interval(), 1000);
    QVERIFY(timer3(window)->isActive());
}

// Topic 2, back within the fade, topic 4: the frame is whole again and fades
// at once in 125 ms steps.
void TestFollowUp::reopeningRestartsFadeWithoutPause()
{
    TVELNORA &window = start();
    openFollowUpTopic(window, QStringLiteral("CLK2"));
    // The pause tick gives 0.9 and two more steps give 0.8 and then 0.7.
    for (int step = 0; step < 3; ++step)
        tick(window);
    QVERIFY(qAbs(frameOpacity(window) - 0.7) < 1e-9);

    clickControl(window, QStringLiteral("Circle68"));
    QCOMPARE(window.currentScreen(), Screen::FollowUp);
    clickControl(window, QStringLiteral("CLK4"));
    QVERIFY(frame(window)->isVisible());
    QCOMPARE(frameOpacity(window), 1.0);
    QVERIFY(timer3(window)->isActive());
    // Reopening a page while the fade runs makes the frame whole again but keeps the 125 ms
    // interval, so no new pause comes first.
    QCOMPARE(timer3(window)->interval(), 125);

    // Nine ticks take the whole frame down to 0.1 and the tenth hides it, the same count as after
    // a pause.
    for (int step = 1; step <= 9; ++step)
        tick(window);
    QVERIFY(qAbs(frameOpacity(window) - 0.1) < 1e-9);
    QVERIFY(frame(window)->isVisible());
    tick(window);
    QVERIFY(frame(window)->isHidden());
    QVERIFY(!timer3(window)->isActive());
}

// Leaving the page does not stop the fade.
void TestFollowUp::fadeRunsOnAfterLeaving()
{
    TVELNORA &window = start();
    openFollowUpTopic(window, QStringLiteral("CLK5"));
    // Circle66 is this page's home button, so the text page is left while the fade is still
    // running.
    clickControl(window, QStringLiteral("Circle66")); // home
    QCOMPARE(window.currentScreen(), Screen::MainMenu);
    // Ten ticks finish the fade off screen: the pause tick gives 0.9, eight more steps reach 0.1,
    // and the last tick hides the frame.
    for (int step = 0; step < 10; ++step)
        tick(window);
    QVERIFY(frame(window)->isHidden());
    QVERIFY(!timer3(window)->isActive());
}

void TestFollowUp::captionFollowsLanguageAtOpening()
{
    TVELNORA &window = start();
    openFollowUpTopic(window, QStringLiteral("CLK1"));
    QCOMPARE(caption(window), QStringLiteral("       REFERENCES"));
    clickControl(window, QStringLiteral("Circle68"));

    // Switching the language on the guide screen leaves the caption as it was; only reopening CLK1
    // brings the Spanish caption, title and body.
    switchLanguage(window);
    QCOMPARE(caption(window), QStringLiteral("       REFERENCES"));
    clickControl(window, QStringLiteral("CLK1"));
    QCOMPARE(caption(window), QStringLiteral("        REFERENCIAS"));
    QCOMPARE(guidenav::title(window), QStringLiteral("RENAL"));
    QCOMPARE(memo(window)->toPlainText(), GuideTexts::followUpTopics()[0].body(true));
}

void TestFollowUp::copyOfFollowUpPage()
{
    TVELNORA &window = start();
    openFollowUpTopic(window, QStringLiteral("CLK4"));
    // Circle69 copies the page: the guide heading, the topic title and an empty line, each ended
    // by CRLF, then the topic's body as GuideTexts gives it, followed by a notice.
    clickControl(window, QStringLiteral("Circle69"));
    const QString expected = QStringLiteral("Follow-up of patients with Fabry disease\r\nBIOMARKERS\r\n\r\n")
                             + GuideTexts::followUpTopics()[3].body(false);
    QCOMPARE(platform().clipboard, expected);
    QCOMPARE(platform().notices, QStringList{QStringLiteral("Data Exported to Clipboard.")});
}

QTEST_MAIN(TestFollowUp)
#include "tst_followup.moc"
