// The organ map and the results list, clicked as a physician would.

#include "windowtest.h"

#include "app/ui/links.h"
#include "guides/ui/organscreen.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Overlay names in organ order 1 to 8, matching OrganTable::overlayName, so kOverlays.at(i)
// belongs to organ i+1.
const QStringList kOverlays = {"CEREBRO", "OJO", "OIDO", "CORAZON", "RENAL", "DERMA", "DOLOR", "DIGESTIVO"};
// Frame names, one per organ, in the same order as kOverlays.
const QStringList kFrames = {"FR1", "FR2", "FR3", "FR4", "FR5", "FR6", "FR7", "FR8"};

// A missing control counts as not shown; isHidden looks only at the control's own hidden state.
bool shown(TVELNORA &w, const QString &name)
{
    QWidget *c = w.control(name);
    return c && !c->isHidden();
}

// Keeps the order of the given list, not the order things appeared, so expected lists follow organ
// order.
QStringList shownOf(TVELNORA &w, const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        if (shown(w, name))
            result << name;
    return result;
}

// The results list as shown in the FabryText editor; it is empty when no list has been built or
// the list was cleared.
QString listText(TVELNORA &w)
{
    return w.control<QPlainTextEdit>(QStringLiteral("FabryText"))->toPlainText();
}

// Opens the organ map from the main menu (the first time with its sweep).
void openOrganMap(TVELNORA &w)
{
    // Pantalla jumps straight to the main menu, so the map is always entered by the same route
    // whatever screen was current.
    w.Pantalla(Screen::MainMenu);
    // Circle52 on the main menu opens the organ map.
    clickControl(w, QStringLiteral("Circle52"));
}

// Opens the organ map, marks the given organs and asks for the results list.
void selectResults(TVELNORA &w, const QStringList &organs)
{
    openOrganMap(w);
    // Each hot spot toggles its organ, so naming a spot twice unmarks it.
    for (const QString &spot : organs)
        clickControl(w, spot);
    // Circle35 asks for the results list.
    clickControl(w, QStringLiteral("Circle35"));
}

// Records every overlay that is shown, and what the screen looked like then.
class SweepWatcher : public QObject
{
public:
    // Must be created before the map opens so the filters catch the sweep's first Show events. The
    // filters stay installed for the watcher's lifetime, so later shows are recorded too.
    SweepWatcher(TVELNORA &w) : m_w(w)
    {
        for (const QString &name : kOverlays)
            w.control(name)->installEventFilter(this);
    }
    // Overlay names in the order their Show events arrived, repeats included.
    QStringList order;
    bool resultsButtonHiddenThroughout = true;
    bool linkInactiveThroughout = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The flags are and-ed on each Show, so a single show with the results button visible or
        // the marks linked turns a flag false for good.
        if (event->type() == QEvent::Show) {
            order << watched->objectName();
            resultsButtonHiddenThroughout &= m_w.control(QStringLiteral("Circle35"))->isHidden();
            linkInactiveThroughout &= !m_w.organs().marks().linked();
        }
        // Returning false lets every event through unchanged.
        return false;
    }

private:
    TVELNORA &m_w;
};

// Clicks hot spots while the sweep shows an overlay, the way a quick
// physician's clicks arrive between the sweep's steps.
class SweepClicker : public QObject
{
public:
    // (overlay being shown, hot spot to click), in order
    SweepClicker(TVELNORA &w, QList<QPair<QString, QString>> clicks) : m_w(w), m_clicks(std::move(clicks))
    {
        // Filters all eight overlays, installed before the map opens, as SweepWatcher does.
        for (const QString &name : kOverlays)
            w.control(name)->installEventFilter(this);
    }
    // One "overlay:spot" entry per click made, in click order.
    QStringList done;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Clicks fire only while the marks are still unlinked, which firstOpeningSweepsTheRingOnce
        // shows holds throughout the sweep and ends after it.
        if (event->type() == QEvent::Show && !m_w.organs().marks().linked()) {
            // Takes every queued pair for the overlay now showing, in order, and stops at the
            // first pair for another overlay. A pair whose overlay has already passed therefore
            // blocks every pair after it.
            while (!m_clicks.isEmpty() && m_clicks.first().first == watched->objectName()) {
                // The pair is removed before clicking, so a Show event raised by the click
                // re-enters this filter without seeing that pair again.
                const QString spot = m_clicks.takeFirst().second;
                clickControl(m_w, spot);
                done << watched->objectName() + QLatin1Char(':') + spot;
            }
        }
        return false;
    }

private:
    TVELNORA &m_w;
    QList<QPair<QString, QString>> m_clicks;
};

// Settings text with a [hosts] docs entry, passed to start() so the organ page addresses in
// framesOpenTheOrganPage are built on that host.
const char *const kSettings = "[hosts]\ndocs=docs.example.org\n";

} // namespace

class TestOrganScreen : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void firstOpeningSweepsTheRingOnce();
    void clicksDuringTheFirstSweepAreKept();
    void organHotSpotsToggleTheirOverlay();
    void resultsList_data();
    void resultsList();
    void resultsWithoutAnyOrganStayOnTheMap();
    void copyPutsTitleAndListOnTheClipboard();
    void languageFlipBetweenTwoPressesChangesTheList();
    void framesOpenTheOrganPage_data();
    void framesOpenTheOrganPage();
    void infoNotice();
    void clearingOrgansHidesOverlaysAndFramesOnly();
    void bodyFigureFollowsTheSex();
};

void TestOrganScreen::firstOpeningSweepsTheRingOnce()
{
    TVELNORA &w = start();
    SweepWatcher watcher(w);

    openOrganMap(w);
    QCOMPARE(w.currentScreen(), Screen::OrganCheckList);
    // A fixed ring order that starts at the eye and ends at the brain, with each overlay shown
    // once.
    QCOMPARE(watcher.order,
             (QStringList{"OJO", "CORAZON", "RENAL", "DERMA", "DIGESTIVO", "DOLOR", "OIDO", "CEREBRO"}));
    // The results button stays hidden and the marks unlinked for the whole sweep; afterwards the
    // button shows and the marks are linked.
    QVERIFY(watcher.resultsButtonHiddenThroughout);
    QVERIFY(watcher.linkInactiveThroughout);
    // Eight steps of 50 ms each through the platform's sleep, 400 ms in all.
    QCOMPARE(platform().sleptMs, 8 * 50);
    QVERIFY(shownOf(w, kOverlays).isEmpty());
    QVERIFY(shown(w, QStringLiteral("Circle35")));
    QVERIFY(w.organs().marks().linked());

    // A mark survives leaving and reopening; the second opening has no sweep.
    clickControl(w, QStringLiteral("Circle29"));
    clickControl(w, QStringLiteral("Circle32"));
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    openOrganMap(w);
    QCOMPARE(w.currentScreen(), Screen::OrganCheckList);
    // No new sweep: only the marked overlay shows again, with its screen.
    QCOMPARE(watcher.order.size() > 8, true);
    for (const QString &name : watcher.order.mid(8))
        QCOMPARE(name, QStringLiteral("DERMA"));
    // An unchanged 400 ms means no further sleeping, so no second sweep.
    QCOMPARE(platform().sleptMs, 8 * 50);
    QCOMPARE(shownOf(w, kOverlays), QStringList{"DERMA"});
}

void TestOrganScreen::clicksDuringTheFirstSweepAreKept()
{
    TVELNORA &w = start();
    // The sweep runs OJO, CORAZON, RENAL, DERMA, DIGESTIVO, DOLOR, OIDO, CEREBRO.
    SweepClicker clicker(w, {
                                {"OJO", "Circle8"},    // the eye while it flashes
                                {"OJO", "Circle19"},   // the brain, swept last
                                {"RENAL", "Circle29"}, // the skin, swept next ...
                                {"DERMA", "Circle29"}, // ... unmarked while it flashes
                                {"DOLOR", "Circle23"}, // the heart, already swept
                            });

    openOrganMap(w);
    // All five queued clicks were made, so no pair was blocked by an overlay that had already
    // passed.
    QCOMPARE(clicker.done.size(), 5);
    QVERIFY(w.organs().marks().linked());
    // Trace: the eye is marked, the brain is marked, the skin is marked and then unmarked, and the
    // heart is marked; shownOf lists the result in organ order 1, 2, 4.
    QCOMPARE(shownOf(w, kOverlays), (QStringList{"CEREBRO", "OJO", "CORAZON"}));
    // The kept marks reach the pedigree once the sweep is over.
    QVERIFY(shown(w, QStringLiteral("fab21")));

    // The results frames match the same three organs.
    clickControl(w, QStringLiteral("Circle35"));
    QCOMPARE(w.currentScreen(), Screen::OrganResults);
    QCOMPARE(shownOf(w, kFrames), (QStringList{"FR1", "FR2", "FR4"}));
}

void TestOrganScreen::organHotSpotsToggleTheirOverlay()
{
    TVELNORA &w = start();
    openOrganMap(w);
    // Hot spot i marks organ i+1, from Circle19 for the brain to Circle30 for the digestive
    // system, matching kOverlays.
    const QStringList spots = {"Circle19", "Circle8", "Circle25", "Circle23",
                               "Circle26", "Circle29", "Circle28", "Circle30"};
    for (int i = 0; i < spots.size(); ++i) {
        clickControl(w, spots.at(i));
        // Exactly one overlay shows after one click, and none after the second.
        QCOMPARE(shownOf(w, kOverlays), QStringList{kOverlays.at(i)});
        clickControl(w, spots.at(i));
        QVERIFY(shownOf(w, kOverlays).isEmpty());
    }
}

void TestOrganScreen::resultsList_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("frames");

    // Each entry is the heading, a line feed, then the findings; organ 8's entry has no trailing
    // line feed.
    QTest::newRow("only organ 8: one item, no trailing line feed")
        << QStringList{"Circle30"}
        << "8.GASTROINTESTINAL: \nAbdominal pain, nausea, vomiting, constipation and diarrhoea." << QStringList{"FR8"};
    // Items come in organ-number order whatever the click order. Each entry other than organ 8's
    // ends in a line feed, and entries are separated by one more.
    QTest::newRow("kidney marked before eye: eye first")
        << QStringList{"Circle26", "Circle8"}
        << "2.EYE: \nCornea verticillata and retinal vessels tortuosity. These findings are usually asymptomatic.\n"
           "\n5.RENAL: \nCysts, albuminuria, proteinuria and progressive renal failure.\n"
        << QStringList{"FR2", "FR5"};
    QTest::newRow("eye marked before kidney: same list")
        << QStringList{"Circle8", "Circle26"}
        << "2.EYE: \nCornea verticillata and retinal vessels tortuosity. These findings are usually asymptomatic.\n"
           "\n5.RENAL: \nCysts, albuminuria, proteinuria and progressive renal failure.\n"
        << QStringList{"FR2", "FR5"};
    // Pain (Circle28) and brain (Circle19) stay marked; the skin is clicked twice and so drops
    // out.
    QTest::newRow("brain and pain, skin marked and unmarked")
        << QStringList{"Circle28", "Circle29", "Circle19", "Circle29"}
        << "1.CENTRAL NERVOUS SYSTEM: \nStroke in young adults, cryptogenic stroke and vascular leukoencephalopathy.\n"
           "\n7.PERIPHERAL NERVOUS SYSTEM: \nEpisodic and chronic burning pain in limbs, intolerance to heat and "
           "Acroparesthesia, hypohidrosis, temperature sensitivity.\n"
        << QStringList{"FR1", "FR7"};
}

void TestOrganScreen::resultsList()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, frames);
    TVELNORA &w = start();
    selectResults(w, clicks);
    QCOMPARE(w.currentScreen(), Screen::OrganResults);
    // QTEST compares against the row's text column.
    QTEST(listText(w), "text");
    QCOMPARE(shownOf(w, kFrames), frames);
    // A successful list raises no notice.
    QVERIFY(platform().notices.isEmpty());

    // Back keeps the marks; a new press rebuilds the same list.
    clickControl(w, QStringLiteral("Circle5"));
    QCOMPARE(w.currentScreen(), Screen::OrganCheckList);
    // Pressing again rebuilds the list from the same marks.
    clickControl(w, QStringLiteral("Circle35"));
    QTEST(listText(w), "text");
}

void TestOrganScreen::resultsWithoutAnyOrganStayOnTheMap()
{
    TVELNORA &w = start();
    // Circle23 marks the heart only.
    selectResults(w, {"Circle23"});
    QCOMPARE(w.currentScreen(), Screen::OrganResults);
    clickControl(w, QStringLiteral("Circle5"));
    clickControl(w, QStringLiteral("Circle23")); // unmark the only organ

    // With nothing marked, asking for results stays on the map, shows the notice, empties the list
    // and hides every frame.
    clickControl(w, QStringLiteral("Circle35"));
    QCOMPARE(w.currentScreen(), Screen::OrganCheckList);
    QCOMPARE(platform().notices, QStringList{"Select at least one option."});
    QCOMPARE(listText(w), QString());
    QVERIFY(shownOf(w, kFrames).isEmpty());
}

void TestOrganScreen::copyPutsTitleAndListOnTheClipboard()
{
    TVELNORA &w = start();
    // Eye plus digestive; organ 8 comes last, so the clipboard text ends without a line break.
    selectResults(w, {"Circle8", "Circle30"});
    clickControl(w, QStringLiteral("Circle11"));

    // The clipboard uses CR LF line breaks where the on-screen list uses LF, and it starts with
    // the title and an empty line.
    QCOMPARE(platform().clipboard,
             QStringLiteral("Fabry Repercussions Checkpoints:\r\n\r\n"
                            "2.EYE: \r\nCornea verticillata and retinal vessels tortuosity. These findings are "
                            "usually asymptomatic.\r\n\r\n"
                            "8.GASTROINTESTINAL: \r\nAbdominal pain, nausea, vomiting, constipation and diarrhoea."));
    QCOMPARE(platform().notices, QStringList{"Data Exported to Clipboard."});
    // Copying does not change the screen.
    QCOMPARE(w.currentScreen(), Screen::OrganResults);
}

void TestOrganScreen::languageFlipBetweenTwoPressesChangesTheList()
{
    TVELNORA &w = start();
    selectResults(w, {"Circle25"});
    QCOMPARE(listText(w), QStringLiteral("3.HEARING: \nHearing impairment, tinnitus, vertigo.\n"));

    // What the language switch does: flip the flag, then refill the organ texts.
    w.language().EnEspanol = true;
    w.organs().ListadoEnfermedades();
    // The list already shown is not rebuilt...
    QCOMPARE(listText(w), QStringLiteral("3.HEARING: \nHearing impairment, tinnitus, vertigo.\n"));
    // ...but the copy title follows the language of the moment.
    clickControl(w, QStringLiteral("Circle11"));
    // The copy takes the Spanish title while the list body stays English.
    QVERIFY(platform().clipboard.startsWith(QString::fromUtf8("Afectación orgánica en la Enfermedad de Fabry:\r\n\r\n3.HEARING")));
    QCOMPARE(platform().notices.last(), QStringLiteral("Datos exportados al portapapeles."));

    clickControl(w, QStringLiteral("Circle5"));
    // Going back and pressing again rebuilds the list in Spanish.
    clickControl(w, QStringLiteral("Circle35"));
    QCOMPARE(listText(w), QString::fromUtf8("3.OÍDOS: \nPérdida de audición, tinnitus, vértigo.\n"));
}

void TestOrganScreen::framesOpenTheOrganPage_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("url");
    // The two expected addresses differ only in the language folder: ing for English, esp for
    // Spanish.
    QTest::newRow("English") << false << "http://docs.example.org/velnora/docs/ing/f4.htm";
    QTest::newRow("Spanish") << true << "http://docs.example.org/velnora/docs/esp/f4.htm";
}

void TestOrganScreen::framesOpenTheOrganPage()
{
    QFETCH(bool, spanish);
    QFETCH(QString, url);
    TVELNORA &w = start(kSettings);
    // Circle23 marks organ 4, the heart, so its frame FR4 is shown.
    selectResults(w, {"Circle23"});
    // The language is set after the list is built, so the link's folder follows the language at
    // click time.
    w.language().EnEspanol = spanish;
    clickControl(w, QStringLiteral("FR4"));
    QCOMPARE(platform().openedUrls, QList<QUrl>{QUrl(url)});
    // Opening the page asks the user nothing.
    QVERIFY(platform().questions.isEmpty());
}

void TestOrganScreen::infoNotice()
{
    TVELNORA &w = start();
    openOrganMap(w);
    // Circle103 is the info hot spot; the notice leaves the map in place.
    clickControl(w, QStringLiteral("Circle103"));
    QCOMPARE(platform().notices,
             QStringList{"Mark the affected organs on your patient and check in \"Selection of Results\" if the "
                         "symptoms and signs that are present are compatible with Fabry Disease."});
    QCOMPARE(w.currentScreen(), Screen::OrganCheckList);
}

void TestOrganScreen::clearingOrgansHidesOverlaysAndFramesOnly()
{
    TVELNORA &w = start();
    selectResults(w, {"Circle8", "Circle26"});
    const QString list = listText(w);
    QVERIFY(shown(w, QStringLiteral("fab21")));

    // LimpiaOrganos clears the overlays and frames, but the list text stays as it was.
    w.organs().LimpiaOrganos();
    QVERIFY(shownOf(w, kOverlays).isEmpty());
    QVERIFY(shownOf(w, kFrames).isEmpty());
    QCOMPARE(listText(w), list);
    // With no organ marked the patient is no longer suspected on the pedigree.
    QVERIFY(!shown(w, QStringLiteral("fab21")));
}

void TestOrganScreen::bodyFigureFollowsTheSex()
{
    TVELNORA &w = start();
    // A new window shows the HOMBRE figure only.
    QVERIFY(shown(w, QStringLiteral("HOMBRE")));
    QVERIFY(!shown(w, QStringLiteral("MUJER")));
    // showSexFigure(false) swaps to MUJER, and true swaps back.
    w.organs().showSexFigure(false);
    QVERIFY(!shown(w, QStringLiteral("HOMBRE")));
    QVERIFY(shown(w, QStringLiteral("MUJER")));
    w.organs().showSexFigure(true);
    QVERIFY(shown(w, QStringLiteral("HOMBRE")));
    QVERIFY(!shown(w, QStringLiteral("MUJER")));
}

// QTEST_MAIN plus the moc include for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestOrganScreen)
#include "tst_organscreen.moc"
