/*
 * Checks that each link button asks the expected question in the chosen language, opens exactly
 * one URL built from the hosts settings, and stays on the same screen. Each test starts a window
 * through WindowTest with a settings text and sets the platform's default answer. It then clicks a
 * control by name and reads back the questions and URLs that platform() recorded. The table test
 * turns every row into an English and a Spanish case, and two hand-written rows cover the citation
 * link CLK0. Other tests cover a "no" answer, a references button with no follow-up topic, missing
 * or malformed hosts, and the one-line citation.
 */
#include "windowtest.h"

#include "app/ui/links.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/textpage.h"

#include <QRegularExpression>
#include <QTest>

// Buttons that open web pages, with and without a question first.
class TestLinks : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void initTestCase();
    void linkButtons_data();
    void linkButtons();
    void noOpensNothing();
    void referencesButtonNeedsAFollowUpPage();
    void unconfiguredHostOpensNothing();
    void citationIsOneLine();

private:
    // Settings text handed to start() by every test that needs the configured hosts; it is filled
    // once in initTestCase.
    QByteArray m_settings;
};

namespace {

// Hosts section in INI form; the URLs expected in linkButtons_data use exactly these host names.
const char *const kSettings =
    "[hosts]\n"
    "docs=docs.example.org\n"
    "sponsor=sponsor.example.com\n"
    "society=society.example.net\n"
    "raredisease=rare.example.org\n"
    "literature=literature.example.gov\n";

// One link button with its Spanish and English variants side by side, so linkButtons_data can emit
// two rows from it.
struct LinkRow
{
    Screen screen;
    const char *button;
    // Follow-up topic to open before the button is clicked, or 0 when the button needs none; only
    // BOTREF uses it, with topic 3.
    int followUpPage;
    const char *questionEs; // empty: no question
    // Both question texts are empty together in the table, and linkButtons then expects that no
    // question is asked at all.
    const char *questionEn;
    const char *urlEs;
    const char *urlEn;
};

// Expected citation, compared whole against Links::followUpCitation and appended after the
// question's line break in the CLK0 rows.
const QString kCitation = QStringLiteral(
    "Monitoring and follow-up of patients. In: Mehta A, Beck M, Sunder-Plassmann G, editors. "
    "Fabry Disease: Perspectives from 5 Years of FOS. Oxford: Oxford PharmaGenesis; 2006. Chapter 42.");

} // namespace

void TestLinks::initTestCase()
{
    m_settings = kSettings;
}

void TestLinks::linkButtons_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("followUpPage");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("url");

    // Thirteen rows, each giving two cases below, so 26 cases plus the two CLK0 rows.
    const LinkRow rows[] = {
        {Screen::About, "Circle111", 0, "¿Desea ir a la web Dorvane?", "Do you want to go to the Dorvane website?",
         "https://sponsor.example.com/home", "https://sponsor.example.com/en/home"},
        {Screen::About, "Circle116", 0, "¿Desea ir a la web OSKAV?", "Do you want to go to the OSKAV website?",
         "https://society.example.net", "https://society.example.net"},
        {Screen::MainMenu, "Circle55", 0, "¿Desea abrir las guías web?", "Do you want to open the web guides?",
         "http://docs.example.org/velnora/docs/esp/fabry.htm", "http://docs.example.org/velnora/docs/ing/fabry.htm"},
        {Screen::MainMenu, "Circle97", 0, "¿Desea ir a la web OSKAV?", "Do you want to go to the OSKAV website?",
         "https://society.example.net/", "https://society.example.net/"},
        {Screen::MainMenu, "Circle99", 0, "¿Desea ir a la web Dorvane?", "Do you want to go to the Dorvane website?",
         "https://rare.example.org/enfermedades/fabry/", "https://rare.example.org/enfermedades/fabry/"},
        {Screen::OrganResults, "Circle70", 0, "", "", "http://docs.example.org/velnora/docs/esp/fabrydisease.htm",
         "http://docs.example.org/velnora/docs/ing/fabrydisease.htm"},
        {Screen::Flowchart, "Circle105", 0, "", "", "http://docs.example.org/velnora/docs/esp/flowchart.htm",
         "http://docs.example.org/velnora/docs/ing/flowchart.htm"},
        {Screen::DetectionSteps, "Circle108", 0, "", "", "http://docs.example.org/velnora/docs/esp/steps1.htm",
         "http://docs.example.org/velnora/docs/ing/steps1.htm"},
        {Screen::FeaturesByAge, "Circle109", 0, "", "", "http://docs.example.org/velnora/docs/esp/steps2.htm",
         "http://docs.example.org/velnora/docs/ing/steps2.htm"},
        {Screen::TextPage, "BOTREF", 3, "¿Desea abrir las referencias web?", "Do you want to open the web references?",
         "https://docs.example.org/velnora/docs/esp/fu3.htm", "https://docs.example.org/velnora/docs/ing/fu3.htm"},
        {Screen::HighRisk, "Circle106", 0, "", "", "http://docs.example.org/velnora/docs/esp/highriskscreener.htm",
         "http://docs.example.org/velnora/docs/ing/highriskscreener.htm"},
        {Screen::Genetics, "Circle110", 0, "", "", "http://docs.example.org/velnora/docs/esp/infogenetic.htm",
         "http://docs.example.org/velnora/docs/ing/infogenetic.htm"},
        {Screen::FollowUp, "Circle98", 0, "¿Desea abrir las referencias web?", "Do you want to open the web references?",
         "https://docs.example.org/velnora/docs/esp/followup-ref.htm",
         "https://docs.example.org/velnora/docs/ing/followup-ref.htm"},
    };
    for (const LinkRow &row : rows) {
        for (bool spanish : {false, true}) {
            // Row names look like "Circle55 en", with English first because the inner list is
            // {false, true}; questions are decoded as UTF-8 for the inverted question mark and
            // accents, and URLs as Latin-1.
            QTest::addRow("%s %s", row.button, spanish ? "es" : "en")
                << row.screen << QString::fromLatin1(row.button) << row.followUpPage << spanish
                << QString::fromUtf8(spanish ? row.questionEs : row.questionEn)
                << QString::fromLatin1(spanish ? row.urlEs : row.urlEn);
        }
    }
    // CLK0 opens the same address in both languages and only the question differs; the Spanish one
    // has a space before its line break, and the citation follows that break.
    QTest::newRow("CLK0 en") << Screen::FollowUp << QStringLiteral("CLK0") << 0 << false
                             << QStringLiteral("Would you like to see the reference?\n") + kCitation
                             << QStringLiteral("https://literature.example.gov/21290668/");
    QTest::newRow("CLK0 es") << Screen::FollowUp << QStringLiteral("CLK0") << 0 << true
                             << QStringLiteral("¿Desea ver la Referencia? \n") + kCitation
                             << QStringLiteral("https://literature.example.gov/21290668/");
}

void TestLinks::linkButtons()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(int, followUpPage);
    QFETCH(bool, spanish);
    QFETCH(QString, question);
    QFETCH(QString, url);

    TVELNORA &w = start(m_settings);
    // The language is set after start() and before any click, so the question and URL are chosen
    // at click time.
    w.language().EnEspanol = spanish;
    // BOTREF needs a follow-up topic: CLK3 on the follow-up screen opens topic 3 on the text page,
    // which must still hold it when the test switches to the button's screen.
    if (followUpPage > 0) {
        // The references button works on a follow-up page: open that topic.
        w.Pantalla(Screen::FollowUp);
        clickControl(w, QStringLiteral("CLK%1").arg(followUpPage));
        QCOMPARE(w.guides().textPage().followUpPage(), followUpPage);
    }
    w.Pantalla(screen);
    // Answering yes lets the URL open; rows without a question must open it without asking.
    platform().defaultAnswer = true;
    clickControl(w, button);

    if (question.isEmpty())
        QVERIFY(platform().questions.isEmpty());
    else
        QCOMPARE(platform().questions, QStringList{question});
    // Exactly one URL, compared as a QUrl, so a second open or a missing trailing slash fails the
    // row.
    QCOMPARE(platform().openedUrls, QList<QUrl>{QUrl(url)});
    // Opening a link must not move to another screen.
    QCOMPARE(w.currentScreen(), screen);
}

void TestLinks::noOpensNothing()
{
    TVELNORA &w = start(m_settings);
    platform().defaultAnswer = false;
    // Pantalla is called before each click, so every button is pressed on the main menu.
    for (const char *button : {"Circle55", "Circle97", "Circle99"}) {
        w.Pantalla(Screen::MainMenu);
        clickControl(w, QLatin1String(button));
    }
    // Each of the three buttons asks once, and a "no" opens nothing and leaves the main menu
    // shown.
    QCOMPARE(platform().questions.size(), 3);
    QVERIFY(platform().openedUrls.isEmpty());
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
}

void TestLinks::referencesButtonNeedsAFollowUpPage()
{
    TVELNORA &w = start(m_settings);
    platform().defaultAnswer = true;
    // A guide page of the steps guide offers no web references.
    w.Pantalla(Screen::DetectionSteps);
    // Circle43 on the steps screen opens a guide page on the text page with follow-up topic 0, and
    // BOTREF there must neither ask nor open.
    clickControl(w, QStringLiteral("Circle43"));
    QCOMPARE(w.currentScreen(), Screen::TextPage);
    QCOMPARE(w.guides().textPage().followUpPage(), 0);
    clickControl(w, QStringLiteral("BOTREF"));
    QVERIFY(platform().questions.isEmpty());
    QVERIFY(platform().openedUrls.isEmpty());
}

void TestLinks::unconfiguredHostOpensNothing()
{
    // Only a sponsor value is set, and it carries a path and a query, so there is no documentation
    // host and no valid sponsor host.
    TVELNORA &w = start("[hosts]\nsponsor=evil.example/path?x=\n");
    platform().defaultAnswer = true;
    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle55")); // no documentation host
    w.Pantalla(Screen::About);
    clickControl(w, QStringLiteral("Circle111")); // a host setting that is not a host: not even asked
    // The single question comes from Circle55, which asks but opens nothing without its host.
    QCOMPARE(platform().questions.size(), 1);
    QVERIFY(platform().openedUrls.isEmpty());
    // The literature database has its public address by default.
    w.Pantalla(Screen::FollowUp);
    // CLK0 still opens with no literature key in the settings, over https and with the same path
    // as in the CLK0 rows.
    clickControl(w, QStringLiteral("CLK0"));
    QCOMPARE(platform().openedUrls.size(), 1);
    QCOMPARE(platform().openedUrls.first().path(), QStringLiteral("/21290668/"));
    QCOMPARE(platform().openedUrls.first().scheme(), QStringLiteral("https"));
}

void TestLinks::citationIsOneLine()
{
    // The citation may hold no line break, since CLK0 places it after the question's own break.
    QVERIFY(!Links::followUpCitation().contains(QLatin1Char('\n')));
    QCOMPARE(Links::followUpCitation(), kCitation);
}

QTEST_MAIN(TestLinks)
#include "test_links.moc"
