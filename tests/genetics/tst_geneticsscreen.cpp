// The genetics screen and its links with the organ map, clicked as a
// physician would.

#include "windowtest.h"

#include "app/ui/screenkit.h"
#include "genetics/ui/geneticsscreen.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/textpage.h"
#include "guides/ui/organscreen.h"
#include "renal/ui/renalcalculator.h"

#include <QAccessible>
#include <QEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

// True only when the named control exists and its own hidden flag is clear; a name that finds no
// control counts as not shown. isHidden looks at the widget alone, not its parents, so a picture
// on a screen that is not current still counts as shown.
bool shown(TVELNORA &w, const QString &name)
{
    QWidget *c = w.control(name);
    return c && !c->isHidden();
}

QString spokenName(TVELNORA &w, const QString &name)
{
    // Reads the Name a screen reader would announce for the control. When no accessible interface
    // is found it returns an empty string, so the marker checks below then match nothing.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.control(name));
    return face ? face->text(QAccessible::Name) : QString();
}

// '-' no marker; else from what the marker says (English): 'V' has the
// variant, 'N' no variant, 'S' suspected, 'L' likely source, 'P' possible
// source, 'R' untested at risk.
QChar marker(TVELNORA &w, const QString &name)
{
    // The checks run in a fixed order, and the first phrase that matches decides the letter.
    // Example: "Patient: suspected: confirm with a genetic test…" reaches the "suspected" check
    // and gives 'S'. "Mother: untested, possible source: test both parents…" gives 'P'. A shown
    // marker whose text matches no phrase falls through to 'R'.
    QWidget *shape = w.control(name);
    if (!shape || shape->isHidden())
        return QLatin1Char('-');
    const QString said = spokenName(w, name);
    if (said.contains(QLatin1String("affected (has")) || said.contains(QLatin1String("has the variant (hetero")))
        return QLatin1Char('V');
    if (said.contains(QLatin1String("no variant (tested)")))
        return QLatin1Char('N');
    if (said.contains(QLatin1String("suspected")))
        return QLatin1Char('S');
    if (said.contains(QLatin1String("the source unless the variant is new")))
        return QLatin1Char('L');
    if (said.contains(QLatin1String("possible source")))
        return QLatin1Char('P');
    return QLatin1Char('R');
}

// Gives one letter per name, in the order given, so the result is always as long as the list. For
// example, {"fab11", "fab12", "fab21", "fabx2"} gives four letters such as "-LV-".
QString markers(TVELNORA &w, const QStringList &names)
{
    QString s;
    for (const QString &name : names)
        s += marker(w, name);
    return s;
}

// Four sibling markers and five child markers, matching the four sibling and five child picture
// slots built in memberPictureNames.
const QStringList kSiblingMarkers = {"fab23", "fab24", "fab25", "fab26"};
const QStringList kChildMarkers = {"fab31", "fab32", "fab33", "fab34", "fab35"};

// The order is fixed. It starts with the patient (male, female), then the partner pair, then the
// children group, then each sibling slot as male then female, then each child slot the same way.
// shownPictures keeps this order, and the tests compare whole lists against it, e.g. "gfh1",
// "gmh2", "gmh3", "gfh4".
QStringList memberPictureNames()
{
    QStringList names = {"gmyo", "gfyo", "gmpar", "gfpar", "hijos"};
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("gmh%1").arg(i) << QStringLiteral("gfh%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("gmhj%1").arg(i) << QStringLiteral("gfhj%1").arg(i);
    return names;
}

// Keeps only the pictures that shown() accepts, in memberPictureNames order.
QStringList shownPictures(TVELNORA &w)
{
    QStringList result;
    for (const QString &name : memberPictureNames())
        if (shown(w, name))
            result << name;
    return result;
}

// The whole chart as the eye sees it.
QString chart(TVELNORA &w)
{
    // Produces text like "gmyo gfpar hijos gfhj1 | -NV- R--- V----". It holds the shown pictures,
    // then " | ", then the four parent and partner markers, the four sibling markers and the five
    // child markers. Comparing two of these strings checks both pictures and markers in one step.
    return shownPictures(w).join(QLatin1Char(' ')) + QStringLiteral(" | ") +
           markers(w, {"fab11", "fab12", "fab21", "fabx2"}) + QLatin1Char(' ') + markers(w, kSiblingMarkers) +
           QLatin1Char(' ') + markers(w, kChildMarkers);
}

// Clicks in list order. Adding and removing family members depend on what earlier clicks built, so
// the order of names matters.
void clicks(TVELNORA &w, const QStringList &names)
{
    for (const QString &name : names)
        clickControl(w, name);
}

// The markers only (parents and partner, siblings, children), without the pictures.
QString marks(TVELNORA &w)
{
    // Takes everything after the first " | ". Marker letters never contain that separator, so the
    // result is always the three marker groups. When no picture is shown, chart() starts with " |
    // " and this still works.
    return chart(w).section(QStringLiteral(" | "), 1);
}

// The sex is read from the renal calculator screen, as "M" or "F"; the genetics tests compare
// against those letters.
QString patientSex(TVELNORA &w)
{
    return w.renal().patientSex();
}

// Records the colours the caveat label takes.
class ColourWatcher : public QObject
{
public:
    // The filter is installed when the watcher is built, so it must exist before the flash starts.
    // Colours from earlier palette changes are not recorded.
    explicit ColourWatcher(QWidget *label) : m_label(label) { label->installEventFilter(this); }
    // One entry per PaletteChange on the label, in the order they arrived.
    QList<QColor> colours;

protected:
    // Records the label's text colour after each palette change. It returns false so the label
    // still handles the event itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            colours << m_label->palette().color(QPalette::WindowText);
        return false;
    }

private:
    // The watcher does not own the label.
    QWidget *m_label;
};

} // namespace

// Each slot drives the real window by named clicks. It then reads the result back through chart(),
// marks(), spoken names and the fake platform's questions, notices, answers and clipboard.
class TestGeneticsScreen : public WindowTest
{
    Q_OBJECT

private slots:
    // Set again before every test function, because a failOnWarning set in one test function does
    // not carry over to the next.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void firstShowDrawsOnlyThePatient();
    void controlsSitAtTheirPlaces();
    void buildingTheFamily();
    void entryFlashEndsInLightBlue();
    void settingTestResultsOnTheChart();
    void screenReaderReadsStateRiskAndReason_data();
    void screenReaderReadsStateRiskAndReason();
    void fatherOfAMalePatientMayHaveHisOwnVariant();
    void organMarksOnlyMakeThePatientSuspected();
    void removingTheLastChildAsksWhenThePartnerHoldsAResult_data();
    void removingTheLastChildAsksWhenThePartnerHoldsAResult();
    void dataEntryAsksBeforeClearingResults_data();
    void dataEntryAsksBeforeClearingResults();
    void relativesToTestAndTheSummary();
    void clearAll_data();
    void clearAll();
    void changeOfSex_data();
    void changeOfSex();
    void organTogglesBeforeTheFirstSweepLeaveTheChartAlone();
    void geneticInformationPage_data();
    void geneticInformationPage();
    void geneticInformationPageAndBack();

private:
    // Chooses which way startChart clears the chart.
    enum class Patient { Male, Female };
    // Starts the window with a cleared chart for a patient of the given sex
    // (as the data-entry screen's sex toggle sets it), shows the screen and
    // clicks the given controls there (on the genetics screen: the family).
    // False when the patient or the screen is not as asked or a click found
    // no control.
    bool startChart(Patient patient, const QStringList &family = {}, Screen screen = Screen::Genetics);
};

// The Female path flips the sex with the data-entry toggle, so it expects start() to leave a male
// patient. The Male path clears the chart directly. If start() leaves a female patient, the sex
// check returns false for both cases instead of going on with the wrong patient.
bool TestGeneticsScreen::startChart(Patient patient, const QStringList &family, Screen screen)
{
    TVELNORA &w = start();
    if (patient == Patient::Female)
        w.renal().SEXClick(); // the sex toggle clears the chart itself
    else
        w.genetics().LimpiaFabryGen();
    w.Pantalla(screen);
    const QString sex = patient == Patient::Male ? QStringLiteral("M") : QStringLiteral("F");
    // Checked before the family clicks, so it judges only the start state and the screen change.
    const bool ready = patientSex(w) == sex && w.currentScreen() == screen;
    clicks(w, family);
    // Also returns false when any failure was recorded during the clicks. This includes a warning
    // from a missing control, which init turns into a failure.
    return ready && !QTest::currentTestFailed();
}

// On first show, only the patient's picture appears, picked by the starting sex. Every marker is
// hidden, and the caveat label is shown.
void TestGeneticsScreen::firstShowDrawsOnlyThePatient()
{
    TVELNORA &w = start();
    const QString patient = patientSex(w) == QLatin1String("M") ? QStringLiteral("gmyo") : QStringLiteral("gfyo");
    QCOMPARE(shownPictures(w), QStringList{patient});
    QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
    QVERIFY(shown(w, QStringLiteral("AlertGen")));
}

// The expected rectangles come from kit.unitRect, not from widget pixels.
void TestGeneticsScreen::controlsSitAtTheirPlaces()
{
    TVELNORA &w = start();
    ScreenKit &kit = w.kit();
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("fab21"))), QRectF(25, 296, 15, 15));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("fab26"))), QRectF(274, 296, 15, 15));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("fab33"))), QRectF(138, 464, 15, 15));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("gfhj5"))), QRectF(217, 392, 48, 70));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("gmpar"))), QRectF(57, 216, 48, 70));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("hijos"))), QRectF(8, 280, 97, 105));
    QCOMPARE(kit.unitRect(w.control(QStringLiteral("AlertGen"))), QRectF(8, 72, 257, 49));
    auto *alert = w.control<TextLabel>(QStringLiteral("AlertGen"));
    QCOMPARE(alert->text(), QStringLiteral("NOT INDICATED FOR GENETIC COUNSELING"));
    QCOMPARE(alert->palette().color(QPalette::WindowText), GeneticsScreen::alertColor());
    QCOMPARE(alert->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    // The chart view draws the markers; their controls paint nothing.
    for (const char *name : {"fab11", "fab12", "fab21", "fabx2", "fab23", "fab35"})
        QVERIFY(!w.control<Shape>(QLatin1String(name))->fill().isValid());
}

// The expected lists show what each button does. Circle85 adds a sister and Circle83 a brother,
// filling slots 1 to 4, and a fifth sibling is refused. Circle86 adds a daughter and Circle84 a
// son, and the partner and children pictures come with the first child. Circle87 drops the last
// sibling (gfh4) and Circle88 the last child. Removing the last child also removes gfpar and
// hijos.
void TestGeneticsScreen::buildingTheFamily()
{
    QVERIFY(startChart(Patient::Male));
    TVELNORA &w = window();

    clicks(w, {"Circle85", "Circle83", "Circle83", "Circle85", "Circle83"}); // the fifth is refused
    clicks(w, {"Circle86", "Circle84"});
    QCOMPARE(shownPictures(w), (QStringList{"gmyo", "gfpar", "hijos", "gfh1", "gmh2", "gmh3", "gfh4", "gfhj1",
                                            "gmhj2"}));

    clicks(w, {"Circle87", "Circle88"});
    QCOMPARE(shownPictures(w), (QStringList{"gmyo", "gfpar", "hijos", "gfh1", "gmh2", "gmh3", "gfhj1"}));
    clicks(w, {"Circle88", "Circle88"}); // the second finds no child
    QCOMPARE(shownPictures(w), (QStringList{"gmyo", "gfh1", "gmh2", "gmh3"}));
    QCOMPARE(w.currentScreen(), Screen::Genetics);
}

// The watcher is created on the main menu, so only the colours from entering the genetics screen
// are recorded.
void TestGeneticsScreen::entryFlashEndsInLightBlue()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::MainMenu);
    ColourWatcher watcher(w.control(QStringLiteral("AlertGen")));
    const int sleptBefore = platform().sleptMs;

    clickControl(w, QStringLiteral("Circle77"));
    QCOMPARE(w.currentScreen(), Screen::Genetics);
    const QColor black(Qt::black);
    const QColor blue = GeneticsScreen::alertColor();
    // Four black-then-blue pairs, ending on the light blue of alertColor.
    QCOMPARE(watcher.colours, (QList<QColor>{black, blue, black, blue, black, blue, black, blue}));
    // The expected sleep is 3 × (400 + 100) + 800 = 2300 ms, counted on the fake platform from
    // just before the click.
    QCOMPARE(platform().sleptMs - sleptBefore, 3 * (400 + 100) + 800);
    QVERIFY(shown(w, QStringLiteral("AlertGen")));
}

// Clicks on the members set their results; the markers and what a screen
// reader says follow.
void TestGeneticsScreen::settingTestResultsOnTheChart()
{
    // A man, a sister, a daughter.
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86"}));
    // Trace of the markers. Marking the patient's variant shows "-LV-" for parents and partner,
    // and 'R' for the sister and the daughter. Circle90 steps the mother through her results:
    // variant found, then no variant, which gives "-NV-". Circle117 steps the patient the same
    // way: variant, no variant, untested.
    TVELNORA &w = window();
    QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
    clickControl(w, QStringLiteral("gmyo")); // variant found
    QCOMPARE(marks(w), QStringLiteral("-LV- R--- R----"));
    QCOMPARE(spokenName(w, QStringLiteral("gmyo")), QStringLiteral("Patient: affected (has the variant)."));
    clickControl(w, QStringLiteral("Circle90")); // mother: variant found
    QCOMPARE(marks(w), QStringLiteral("-VV- R--- R----"));
    clickControl(w, QStringLiteral("Circle90")); // mother: no variant
    QCOMPARE(marks(w), QStringLiteral("-NV- R--- R----"));
    QCOMPARE(spokenName(w, QStringLiteral("fab23")),
             QStringLiteral("Sister 1: untested, low: germline mosaicism. The parent it would come from tested "
                            "negative: a new variant or germline mosaicism, low but not zero."));
    clickControl(w, QStringLiteral("gfhj1")); // the daughter: variant found
    QCOMPARE(marks(w), QStringLiteral("-NV- R--- V----"));
    clickControl(w, QStringLiteral("Circle117")); // the patient: no variant, on the "Patient" arrow
    clickControl(w, QStringLiteral("Circle117")); // and untested again
    QCOMPARE(w.genetics().pedigree().test(Pedigree::Patient), Pedigree::Test::Untested);
    // Setting any of these results never asks a question.
    QVERIFY(platform().questions.isEmpty());
}

// The same chart is read in each language. The mother is read the same from her button (Circle90)
// and from her marker (fab12).
void TestGeneticsScreen::screenReaderReadsStateRiskAndReason_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("mother");
    QTest::addColumn<QString>("brother");
    QTest::addColumn<QString>("click");
    QTest::newRow("English")
        << false
        << "Mother: untested, possible source: test both parents. Depends on which parent is the source: "
           "testing a parent narrows the range."
        << "Brother 1: untested, 0-50 %. Depends on which parent is the source: testing a parent narrows the "
           "range."
        << "A click sets the test result: variant found.";
    QTest::newRow("Spanish")
        << true
        << QString::fromUtf8("Madre: sin estudiar, posible fuente: estudiar a ambos padres. Depende de cuál "
                             "de los padres sea la fuente: estudiar a uno de ellos acota el rango.")
        << QString::fromUtf8("Hermano 1: sin estudiar, 0-50 %. Depende de cuál de los padres sea la fuente: "
                             "estudiar a uno de ellos acota el rango.")
        << QString::fromUtf8("Un clic pone el resultado del estudio: variante encontrada.");
}

// Language is switched after the chart is built, and retranslate() rebuilds the spoken texts.
// Without it, the Spanish row would still read the English names.
void TestGeneticsScreen::screenReaderReadsStateRiskAndReason()
{
    QFETCH(bool, spanish);
    QVERIFY(startChart(Patient::Female, {"Circle83", "gfyo"}));
    TVELNORA &w = window();
    w.language().EnEspanol = spanish;
    w.genetics().retranslate();
    QTEST(spokenName(w, QStringLiteral("Circle90")), "mother");
    QTEST(spokenName(w, QStringLiteral("fab12")), "mother");
    QTEST(spokenName(w, QStringLiteral("gmh1")), "brother");
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.control(QStringLiteral("gmh1")));
    QTEST(face->text(QAccessible::Description), "click");
}

// A male patient with a brother and a sister. Circle89 marks the father's variant once and raises
// one notice. A second click moves him to no variant and raises no further notice, so the count
// stays at 1.
void TestGeneticsScreen::fatherOfAMalePatientMayHaveHisOwnVariant()
{
    QVERIFY(startChart(Patient::Male, {"Circle83", "Circle85"}));
    TVELNORA &w = window();
    clickControl(w, QStringLiteral("Circle89"));
    QCOMPARE(platform().notices.size(), 1);
    QVERIFY(platform().notices.at(0).startsWith(QStringLiteral("A father does not pass his X chromosome")));
    // His own line: his daughter 100 %, his son and the patient 0 %.
    QCOMPARE(marks(w), QStringLiteral("V--- -R-- -----"));
    QCOMPARE(spokenName(w, QStringLiteral("gfh2")),
             QStringLiteral("Sister 1: untested, 100 %. The father has the variant: every daughter inherits it."));
    QCOMPARE(spokenName(w, QStringLiteral("gmh1")),
             QStringLiteral("Brother 1: untested, 0 %. 0 % from the father: a father passes his Y chromosome, "
                            "not his X, to a son."));
    clickControl(w, QStringLiteral("Circle89")); // no variant: no notice
    QCOMPARE(platform().notices.size(), 1);
}

// Circle52 runs the main menu's first-visit sweep, which links organ toggles to the chart.
// Toggling the organ Circle26 makes only the patient's marker 'S', and every relative stays
// hidden. Toggling it again clears the mark.
void TestGeneticsScreen::organMarksOnlyMakeThePatientSuspected()
{
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86"}));
    TVELNORA &w = window();
    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle52")); // first visit, sweep
    clickControl(w, QStringLiteral("Circle26")); // an organ
    QCOMPARE(marks(w), QStringLiteral("--S- ---- -----"));
    QCOMPARE(spokenName(w, QStringLiteral("gmyo")),
             QStringLiteral("Patient: suspected: confirm with a genetic test. Organ signs fit Fabry disease; no "
                            "relative's risk is derived from a suspicion."));
    clickControl(w, QStringLiteral("Circle26"));
    QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
}

// Only a partner who holds a result makes the removal ask, and only a "yes" then removes.
void TestGeneticsScreen::removingTheLastChildAsksWhenThePartnerHoldsAResult_data()
{
    QTest::addColumn<bool>("partnerResult");
    QTest::addColumn<bool>("answer");
    QTest::newRow("untested partner") << false << false;
    QTest::newRow("partner's result, no") << true << false;
    QTest::newRow("partner's result, yes") << true << true;
}

// The answer is queued before the click so the question, if asked, is answered with it. The child
// is removed when no question is asked (untested partner) or when the answer is yes; otherwise the
// daughter, partner and children picture stay.
void TestGeneticsScreen::removingTheLastChildAsksWhenThePartnerHoldsAResult()
{
    QFETCH(bool, partnerResult);
    QFETCH(bool, answer);
    QVERIFY(startChart(Patient::Male, {"Circle86"}));
    TVELNORA &w = window();
    if (partnerResult)
        clickControl(w, QStringLiteral("gfpar"));
    platform().answers = {answer};
    clickControl(w, QStringLiteral("Circle88"));
    const bool removed = !partnerResult || answer;
    QCOMPARE(platform().questions.size(), partnerResult ? 1 : 0);
    if (partnerResult)
        QCOMPARE(platform().questions.at(0),
                 QStringLiteral("Removing the last child also removes the partner and the partner's test result. "
                                "Remove?"));
    QCOMPARE(shownPictures(w), removed ? QStringList{"gmyo"} : QStringList({"gmyo", "gfpar", "hijos", "gfhj1"}));
}

// The three rows per button cover no result, a result answered no, and a result answered yes.
// "Clear all" asks even without a result, the sex toggle asks only when a result is held, and the
// defaults button's full question is checked in the test itself.
void TestGeneticsScreen::dataEntryAsksBeforeClearingResults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("withResult");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    const QString note = QStringLiteral("\nThe family chart holds test results: they will be cleared.");
    QTest::newRow("sex, no result") << "Circle34" << false << true << QString();
    QTest::newRow("sex, a result, no") << "Circle34" << true << false << "Change Sex?" + note;
    QTest::newRow("sex, a result, yes") << "Circle34" << true << true << "Change Sex?" + note;
    QTest::newRow("clear all, no result") << "Circle4" << false << true << "Clear all?";
    QTest::newRow("clear all, a result, no") << "Circle4" << true << false << "Clear all?" + note;
    QTest::newRow("clear all, a result, yes") << "Circle4" << true << true << "Clear all?" + note;
    QTest::newRow("defaults, a result, no") << "Circle18" << true << false << QString();
    QTest::newRow("defaults, a result, yes") << "Circle18" << true << true << QString();
}

// An empty question means no question is expected, except for Circle18, whose question is checked
// only for the chart note at its end. Only a "yes" clears: the chart falls back to the patient
// alone with no results. A "no" leaves the whole chart and the sister's result exactly as before.
void TestGeneticsScreen::dataEntryAsksBeforeClearingResults()
{
    QFETCH(QString, button);
    QFETCH(bool, withResult);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QVERIFY(startChart(Patient::Male, {"Circle85"}));
    TVELNORA &w = window();
    if (withResult)
        clickControl(w, QStringLiteral("gfh1")); // the sister: variant found
    const QString before = chart(w);
    w.Pantalla(Screen::PatientData);
    platform().answers = {answer};
    clickControl(w, button);
    if (question.isEmpty() && button == QLatin1String("Circle18")) {
        // The default values' question names the chart after its own words.
        QCOMPARE(platform().questions.size(), 1);
        QVERIFY(platform().questions.at(0).endsWith(
            QStringLiteral("\nThe family chart holds test results: they will be cleared.")));
    } else if (question.isEmpty()) {
        QVERIFY(platform().questions.isEmpty());
    } else {
        QCOMPARE(platform().questions, QStringList{question});
    }
    if (answer) {
        QCOMPARE(shownPictures(w).size(), 1);
        QVERIFY(!w.genetics().pedigree().holdsTestResult());
    } else {
        QCOMPARE(chart(w), before);
        QVERIFY(w.genetics().pedigree().holdsTestResult());
    }
}

// With the patient's variant and one sister, the count is 2 and lists the mother, then the sister.
// Each gets a reason and a test. The copy starts with the chart heading, the patient and the
// father, and then repeats the relatives list. By the end, exactly one notice has been raised.
void TestGeneticsScreen::relativesToTestAndTheSummary()
{
    QVERIFY(startChart(Patient::Male, {"Circle85", "gmyo"}));
    TVELNORA &w = window();
    QList<TextPage> opened;
    QObject::connect(&w.genetics(), &GeneticsScreen::textPageRequested,
                     [&opened](const TextPage &page) { opened << page; });
    QCOMPARE(w.control<TextLabel>(QStringLiteral("GenRelativesText"))->text(),
             QStringLiteral("Relatives to test (2)"));
    clickControl(w, QStringLiteral("GenRelatives"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).title, QStringLiteral("RELATIVES TO TEST"));
    QVERIFY(opened.at(0).body.startsWith(
        QStringLiteral("Mother: untested, 100 %, the source unless the variant is new: test her. A relative's "
                       "variant must have passed through this member: an obligate carrier, unless the variant is "
                       "new. Test: targeted test for the family's variant.\n"
                       "Sister 1: untested, 50 %. The mother has the variant: 50 % for each child. Test: "
                       "targeted test for the family's variant.\n\n")));
    QVERIFY(opened.at(0).body.contains(QStringLiteral("plasma lyso-Gb3")));

    clickControl(w, QStringLiteral("GenCopy"));
    const QString copied = platform().clipboard;
    QVERIFY(copied.startsWith(QStringLiteral("Family chart (Fabry disease, X-linked)\n"
                                             "Patient: affected (has the variant).\n"
                                             "Father: untested, 0 %. A father does not pass his X "
                                             "chromosome to a son: he is not the source of his son's variant.\n")));
    QVERIFY(copied.contains(QStringLiteral("\nRELATIVES TO TEST\nMother: untested")));
    QCOMPARE(platform().notices.size(), 1);
}

// Eight rows: each button is answered yes and no, with and without a result held on the chart.
void TestGeneticsScreen::clearAll_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("withResult");
    for (bool result : {false, true}) {
        const char *r = result ? ", a result" : "";
        QTest::addRow("genetics, yes%s", r) << Screen::Genetics << "Circle91" << true << result;
        QTest::addRow("genetics, no%s", r) << Screen::Genetics << "Circle91" << false << result;
        QTest::addRow("organ map, yes%s", r) << Screen::OrganCheckList << "Circle94" << true << result;
        QTest::addRow("organ map, no%s", r) << Screen::OrganCheckList << "Circle94" << false << result;
    }
}

// Organ marks are set through the main menu's sweep (Circle8 and Circle30), so "clear all" has
// both organ marks and a family chart to clear. Either button asks once, with the chart note only
// when a result is held. The screen stays put, the sex stays male, and "no" leaves the chart and
// the organ marks as they were.
void TestGeneticsScreen::clearAll()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(bool, answer);
    QFETCH(bool, withResult);
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86"}));
    TVELNORA &w = window();
    if (withResult)
        clickControl(w, QStringLiteral("Circle90")); // mother: variant found
    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle52")); // first visit, sweep
    clicks(w, {"Circle8", "Circle30"});
    const QString before = chart(w);
    QVERIFY(shown(w, QStringLiteral("OJO")));

    w.Pantalla(screen);
    platform().answers = {answer};
    clickControl(w, button);
    QCOMPARE(platform().questions,
             QStringList{withResult ? "Clear all?\nThe family chart holds test results: they will be cleared."
                                    : "Clear all?"});
    QCOMPARE(w.currentScreen(), screen);
    if (answer) {
        QCOMPARE(shownPictures(w), QStringList{"gmyo"});
        QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
        QVERIFY(!shown(w, QStringLiteral("OJO")));
        QVERIFY(!shown(w, QStringLiteral("DIGESTIVO")));
    } else {
        QCOMPARE(chart(w), before);
        QVERIFY(shown(w, QStringLiteral("OJO")));
        QVERIFY(shown(w, QStringLiteral("DIGESTIVO")));
    }
    QCOMPARE(patientSex(w), QStringLiteral("M"));
}

// The genetics button's question names the chart and the organ map's does not. Both add the note
// only when a result is held.
void TestGeneticsScreen::changeOfSex_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("withResult");
    const QString note = QStringLiteral("\nThe family chart holds test results: they will be cleared.");
    for (bool result : {false, true}) {
        const char *r = result ? ", a result" : "";
        const QString n = result ? note : QString();
        QTest::addRow("genetics, yes%s", r) << Screen::Genetics << "Circle92" << true
                                            << "Change Sex and clear Genealogy Map?" + n << result;
        QTest::addRow("genetics, no%s", r) << Screen::Genetics << "Circle92" << false
                                           << "Change Sex and clear Genealogy Map?" + n << result;
        QTest::addRow("organ map, yes%s", r) << Screen::OrganCheckList << "Circle93" << true << "Change Sex?" + n
                                             << result;
        QTest::addRow("organ map, no%s", r) << Screen::OrganCheckList << "Circle93" << false << "Change Sex?" + n
                                            << result;
    }
}

// questions.value(0) gives an empty string when nothing was asked, so the question check fails
// cleanly before the count check. A "yes" flips the sex and leaves only the new patient picture.
// MUJER is then shown exactly when the patient is female. A "no" keeps both the sex and the chart.
void TestGeneticsScreen::changeOfSex()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(bool, answer);
    QFETCH(bool, withResult);
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle84"}));
    TVELNORA &w = window();
    if (withResult)
        clickControl(w, QStringLiteral("gfh1")); // the sister: variant found
    const QString sexBefore = patientSex(w);
    const QString before = chart(w);

    w.Pantalla(screen);
    platform().answers = {answer};
    clickControl(w, button);
    QTEST(platform().questions.value(0), "question");
    QCOMPARE(platform().questions.size(), 1);
    if (answer) {
        QVERIFY(patientSex(w) != sexBefore);
        const bool male = patientSex(w) == QLatin1String("M");
        QCOMPARE(shownPictures(w), QStringList{male ? "gmyo" : "gfyo"});
        QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
        QCOMPARE(shown(w, QStringLiteral("MUJER")), !male);
    } else {
        QCOMPARE(patientSex(w), sexBefore);
        QCOMPARE(chart(w), before);
    }
}

// The organ checklist is reached directly, so the sweep never ran and the marks stay unlinked.
// Neither the toggles nor going home (Circle32) change the chart.
void TestGeneticsScreen::organTogglesBeforeTheFirstSweepLeaveTheChartAlone()
{
    QVERIFY(startChart(Patient::Male, {"Circle83", "Circle86"}));
    TVELNORA &w = window();
    const QString before = chart(w);

    w.Pantalla(Screen::OrganCheckList); // reached without the main menu's sweep
    clicks(w, {"Circle26", "Circle28", "Circle26"});
    QVERIFY(!w.organs().marks().linked());
    QCOMPARE(chart(w), before);
    clickControl(w, QStringLiteral("Circle32")); // home
    QCOMPARE(chart(w), before);
}

// The body font size differs by language (13 English, 12 Spanish); the title size is 18 in both.
void TestGeneticsScreen::geneticInformationPage_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("bodySize");
    QTest::newRow("English") << false << "GENETIC INFORMATION" << 13.0;
    QTest::newRow("Spanish") << true << QString::fromUtf8("INFORMACIÓN GENÉTICA") << 12.0;
}

// Circle118 does not switch screens here; it emits one page request that returns to the genetics
// screen. The body is split into four blocks by a blank line.
void TestGeneticsScreen::geneticInformationPage()
{
    QFETCH(bool, spanish);
    QFETCH(double, bodySize);
    TVELNORA &w = start();
    QList<TextPage> opened;
    QObject::connect(&w.genetics(), &GeneticsScreen::textPageRequested, [&opened](const TextPage &page) { opened << page; });
    w.language().EnEspanol = spanish;
    w.Pantalla(Screen::Genetics);
    clickControl(w, QStringLiteral("Circle118"));
    QCOMPARE(opened.size(), 1);
    QTEST(opened.at(0).title, "title");
    QCOMPARE(opened.at(0).titleFontSize, 18.0);
    QCOMPARE(opened.at(0).bodyFontSize, bodySize);
    QCOMPARE(opened.at(0).returnScreen, Screen::Genetics);
    QCOMPARE(opened.at(0).body.split(QStringLiteral("\n\n")).size(), 4);
    QVERIFY(opened.at(0).body.contains(spanish ? QStringLiteral("Lyon") : QStringLiteral("Lyon phenomenon")));
}

// Circle90 in the family list gives the mother a variant, so the chart starts at "-VR-". Opening
// the information page (Circle118) and coming back with Circle68 must leave the chart exactly as
// it was.
void TestGeneticsScreen::geneticInformationPageAndBack()
{
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86", "Circle90"}));
    TVELNORA &w = window();
    const QString before = chart(w);
    QCOMPARE(marks(w), QStringLiteral("-VR- R--- R----"));

    clickControl(w, QStringLiteral("Circle118"));
    QCOMPARE(w.currentScreen(), Screen::TextPage);
    QCOMPARE(w.control<TextLabel>(QStringLiteral("Titol"))->text(), QStringLiteral("GENETIC INFORMATION"));
    QCOMPARE(w.guides().textPage().returnScreen(), Screen::Genetics);
    clickControl(w, QStringLiteral("Circle68"));
    QCOMPARE(w.currentScreen(), Screen::Genetics);
    QCOMPARE(chart(w), before);
}

QTEST_MAIN(TestGeneticsScreen)
#include "tst_geneticsscreen.moc"
