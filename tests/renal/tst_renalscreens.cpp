// The renal calculator's screens used as a person uses them: octagons and
// buttons are clicked through the centre of their circles, sliders are
// dragged, and what the person sees is checked (labels, frames, the map, the
// clipboard, the notices).

#include "defaultpatient.h"
#include "windowfixture.h"

#include "app/ui/screenkit.h"
#include "app/ui/languageswitch.h"
#include "renal/ui/followupscreen.h"
#include "renal/ui/renalcalculator.h"
#include "renal/core/patientreport.h"
#include "renal/ui/reportpainter.h"

using renal::AdultEquation;

#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

// Drives the renal calculator's window through a WindowFixture, as a user would: controls are
// clicked by object name, sliders are dragged, and the test reads back labels, timers, screens and
// what the fake platform recorded (clipboard, notices, questions, file and print dialogs). The
// Calculator helper owns one fixture, sets the default locale before building it, opens the
// patient-data screen and counts the patientSexChanged and patientCleared signals. Most test slots
// build their own Calculator, so the only state shared between tests is the default locale, which
// cleanup puts back to US English. Expected numbers come from defaultpatient helpers or from
// python3 reference values quoted beside the rows.
const QLocale English(QLocale::English, QLocale::UnitedStates);
// Used by decimalCommaLocale, where a ratio of 2000 must read " 2.000,00" and the height default
// must read "1,75".
const QLocale German(QLocale::German, QLocale::Germany);

// Wraps one window fixture and turns control names into gestures. The constructor must run before
// any lookup, because w() dereferences the fixture it creates.
class Calculator
{
public:
    // Defaults to US English, so only the tests that pass German or Spanish see other number
    // formats.
    explicit Calculator(const QLocale &locale = English)
    {
        // Set before the fixture exists, so everything the window formats afterwards uses this
        // locale; cleanup resets it after each test.
        QLocale::setDefault(locale);
        // Held through unique_ptr so that the fixture is built only after the locale call above.
        fixture = std::make_unique<WindowFixture>();
        fixture->show();
        // The CA field buttons and the Entero/Decimal sliders belong to this screen; setField and
        // calculate come back to it themselves before they click.
        w().Pantalla(Screen::PatientData);
        // Count the calls into the pedigree and the organ list.
        RenalCalculator *renal = &w().renal();
        // Each sex sent out clears the family chart.
        QObject::connect(renal, &RenalCalculator::patientSexChanged, [this](bool male) {
            // One count per emission, so two sex toggles give pedigreeClears == 2.
            ++pedigreeClears;
            // Keeps the emitted flags in order; Circle34 followed by SEX gives {false, true}.
            figures.append(male);
        });
        // Tests zero this counter before the step they check, so it counts only the clear they
        // cause.
        QObject::connect(renal, &RenalCalculator::patientCleared, [this] { ++organClears; });
    }

    // All lookups go through this window; the helpers below only add the type of control and the
    // name.
    TVELNORA &w() { return fixture->window(); }
    FakePlatform &platform() { return fixture->platform; }
    RenalCalculator &calc() { return w().renal(); }

    // Reads a label by object name; the tests compare it as displayed, leading spaces and locale
    // separators included.
    QString text(const QString &name) { return w().control<QLabel>(name)->text(); }
    QWidget *control(const QString &name) { return w().control(name); }
    // Uses isHidden rather than isVisible, so a control reports its own hidden flag even when its
    // screen is not the one on show, e.g. OP03 checked while the results screen is up.
    bool shown(const QString &name) { return !control(name)->isHidden(); }
    // Entero holds the whole part and Decimal the hundredths of the selected field.
    QSlider *slider(const QString &name) { return w().control<QSlider>(name); }
    // Read as RatioSlider to reach ratio() and ratioMaximum(), which the plain QSlider value does
    // not give.
    RatioSlider *ratioSlider() { return w().control<RatioSlider>(QStringLiteral("CambioAlbumCreat")); }
    // The blink timers SST0, SST8 and SST9 are looked up by name; the tests call their slots
    // directly instead of waiting for them.
    QTimer *timer(const QString &name) { return w().control<QTimer>(name); }

    // Acts on whatever screen is current; tests switch with Pantalla first when the button lives
    // elsewhere.
    void click(const QString &name) { clickControl(w(), name); }
    // For buttons that raise a yes/no question, such as Circle4 (clear all) and Circle18 (default
    // values).
    void answerAndClick(bool answer, const QString &name)
    {
        // The answer is queued before the click so the question asked during the click takes it;
        // the fake platform keeps the question text in questions.
        platform().answers.append(answer);
        click(name);
    }
    // Drags a slider's handle to a position, as a mouse would.
    void drag(QSlider *s, int position)
    {
        // Pressing the handle first makes setSliderPosition count as a user drag, which the window
        // tells apart from values it loads into the slider itself.
        s->setSliderDown(true);
        // Qt clamps the position to the slider's range, so dragging the age to 150 on a maximum of
        // 120 leaves 120.
        s->setSliderPosition(position);
        // Releasing the handle ends the drag, as a mouse release would.
        s->setSliderDown(false);
    }
    // Positions are hundredths of the ratio: 250 becomes 25000, 299.99 becomes 29999 and 12.25
    // becomes 1225, with lround keeping 299.99 from falling to 29998.
    void dragRatio(double ratio) { drag(ratioSlider(), int(std::lround(ratio * 100))); }

    // Selects field n and sets it with the sliders.
    void setField(int n, int whole, int hundredths = 0)
    {
        // Switching first lets setField be called straight after a calculation, when the results
        // screen is showing.
        w().Pantalla(Screen::PatientData);
        // The number is zero-padded to two digits, so field 4 clicks "CA04"; the click selects the
        // field and loads its value into the sliders.
        click(QStringLiteral("CA%1").arg(n, 2, 10, QLatin1Char('0')));
        // Field 1 is the age, which has no Decimal slider, so its hundredths argument is ignored.
        if (n != 1)
            drag(slider(QStringLiteral("Decimal")), hundredths);
        // The whole part is clamped at the field's maximum: field 2 dragged to 250 stops at 200.
        drag(slider(QStringLiteral("Entero")), whole);
    }
    // Circle18 asks "Default values?"; answering yes loads the default patient of 35 years, 1.75
    // m, creatinine 1.45, albuminuria 45 and urine creatinine 145.
    void loadDefaults() { answerAndClick(true, QStringLiteral("Circle18")); }
    void calculate()
    {
        // Circle20 is on the patient-data screen; after it the window is on the results screen, as
        // calculateShowsTheResults checks.
        w().Pantalla(Screen::PatientData);
        click(QStringLiteral("Circle20"));
    }
    // Returns S01 to S12 in order, so texts.at(10) is S11 and texts.at(n - 1) is Sn.
    QStringList results()
    {
        QStringList texts;
        for (int n = 1; n <= 12; ++n)
            texts << text(QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0')));
        return texts;
    }
    // Joins the names of every shown GS01 to GS18 marker; one marker gives "GS05", and a second
    // one showing would lengthen the string and fail the comparison.
    QString visibleMarker()
    {
        QString found;
        for (int n = 1; n <= 18; ++n) {
            const QString name = QStringLiteral("GS%1").arg(n, 2, 10, QLatin1Char('0'));
            if (shown(name))
                found += name;
        }
        return found;
    }

    // Destroyed with the Calculator at the end of each test, taking the window with it.
    std::unique_ptr<WindowFixture> fixture;
    // Counts patientSexChanged emissions.
    int pedigreeClears = 0;
    // Counts patientCleared emissions.
    int organClears = 0;
    // The male flag of each patientSexChanged emission, oldest first.
    QList<bool> figures;
};

} // namespace

// Each private slot is one Qt Test function; a slot with the _data suffix fills the table its
// partner fetches with QFETCH, running the partner once per row.
class TestRenalScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so a warning from any step, including a control lookup that
    // finds nothing, fails that test.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    // Runs after every test function, so a German or Spanish locale from one test does not reach
    // the next.
    void cleanup() { QLocale::setDefault(English); }

    // Data entry
    void startState();
    void selectingHeightLoadsTheSliders();
    void wholePartStopsAtTheFieldMaximum_data();
    void wholePartStopsAtTheFieldMaximum();
    void ageHasNoDecimals();
    void slidersWithNothingSelectedSelectAge();
    void sexAndAfroToggles();
    void clearAllOnFemaleAfroAmerican();
    void defaultValuesOnFemaleKeepTheRatio();
    void answeringNoChangesNothing();
    void infoNotice();

    // Results and staging
    void calculateShowsTheResults_data();
    void calculateShowsTheResults();
    void failedResultsShowNoValue();
    void kdigoMap();
    void noStageShowsNoMap();
    void decimalCommaLocale();

    // Ratio slider
    void sliderBeforeAnyCalculation();
    void handChangeTo250();
    void handChangeBelow99();
    void largeRatios();
    void handRatioStandsInForZeroUrineInputs();
    void handChangeWithMapOpen();
    void clearAllAfterAHandRatio();

    // Screening
    void screening_data();
    void screening();
    void blinkTiming();
    void ageZero();

    // Report
    void report_data();
    void report();
    void reportBeforeCalculation();

    // Staging equation and the mends
    void switchingTheAdultEquation();
    void cystatinValuesFollowTheEquation_data();
    void cystatinValuesFollowTheEquation();
    void noteOverTheStage_data();
    void noteOverTheStage();
    void detailsOnTheTextPage();
    void reportSavedAndPrinted();
    void reportAsksForThePatientIdentifier();
    void equationRememberedInTheSettings();
    void childStagedWithCkidU25();
    void noCreatinineNoLowEgfrAlert();
    void handRatioForgottenOnResets();
    void handRatioMarkedInTheReport();
    void spanishGroupsFourDigits();
    void formulasPages();
};

// ---- Data entry ----

void TestRenalScreens::startState()
{
    Calculator c;
    // The age shows no decimals, "0"; every other field shows "0.00".
    QCOMPARE(c.text("E01"), QStringLiteral("0"));
    for (int n = 2; n <= 10; ++n)
        QCOMPARE(c.text(QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0'))), QStringLiteral("0.00"));
    // No OP marker is up, so no field is selected at the start.
    for (int n = 1; n <= 10; ++n)
        QVERIFY(!c.shown(QStringLiteral("OP%1").arg(n, 2, 10, QLatin1Char('0'))));
    QCOMPARE(c.text("SEX"), QStringLiteral("M"));
    // The same fill that sexAndAfroToggles reads once the Afro toggle is switched off again.
    QCOMPARE(c.w().control<Shape>("Afro")->fill().rgba(), 0xFFFFFFFFu);
    QCOMPARE(c.slider("Entero")->value(), 0);
    QCOMPARE(c.slider("Decimal")->value(), 0);
    // Before any calculation the ratio slider sits at 50 on a scale of 100.
    QCOMPARE(c.ratioSlider()->ratio(), 50.0);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 100.0);
    QCOMPARE(c.text("SCKP"), QStringLiteral("0"));
    QVERIFY(!c.shown("GRAFICA"));
    // The screener frame is up at the start; after a clear all it is hidden
    // (clearAllOnFemaleAfroAmerican).
    QVERIFY(c.shown("AlertScreener"));
    for (const char *frame : {"SS8", "SS9", "SSS8b", "SSS9b"})
        QVERIFY(!c.shown(frame));
    // The timers start idle with 125 ms, the shown-phase length that blinkTiming also finds.
    for (const char *timer : {"SST0", "SST8", "SST9"}) {
        QVERIFY(!c.timer(timer)->isActive());
        QCOMPARE(c.timer(timer)->interval(), 125);
    }
    QCOMPARE(c.w().renal().patientSex(), QStringLiteral("M"));
}

void TestRenalScreens::selectingHeightLoadsTheSliders()
{
    Calculator c;
    // With the defaults the height is 1.75, so Entero gets 1 and Decimal 75 once CA03 is clicked.
    c.loadDefaults();
    c.click("CA03");
    QVERIFY(c.shown("OP03"));
    QVERIFY(c.shown("Decimal"));
    QCOMPARE(c.slider("Entero")->value(), 1);
    QCOMPARE(c.slider("Decimal")->value(), 75);
    // The height's whole part runs from 0 to 3.
    QCOMPARE(c.slider("Entero")->maximum(), 3);
    QCOMPARE(c.text("E03"), QStringLiteral("1.75"));
    // Dragging only the hundredths keeps the whole part: 1.75 becomes 1.05.
    c.drag(c.slider("Decimal"), 5);
    QCOMPARE(c.text("E03"), QStringLiteral("1.05"));
    c.drag(c.slider("Entero"), 2);
    QCOMPARE(c.text("E03"), QStringLiteral("2.05"));
    // Another field takes over the sliders and the marker.
    c.click("CA04");
    QVERIFY(!c.shown("OP03"));
    QVERIFY(c.shown("OP04"));
    QCOMPARE(c.slider("Entero")->value(), 1);
    QCOMPARE(c.slider("Decimal")->value(), 45);
    // The height keeps the value set by dragging after the sliders have moved to another field.
    QCOMPARE(c.text("E03"), QStringLiteral("2.05"));
    QCOMPARE(c.text("E04"), QStringLiteral("1.45"));
}

void TestRenalScreens::wholePartStopsAtTheFieldMaximum_data()
{
    // Columns: the field number, the Entero maximum for that field, and the text shown when the
    // whole part is dragged past the maximum with 99 hundredths.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("largest");
    // Height: dragged to 53, clamped to 3, shown as "3.99".
    QTest::newRow("height") << 3 << 3 << "3.99";
    QTest::newRow("weight") << 2 << 200 << "200.99";
    QTest::newRow("urea") << 5 << 500 << "500.99";
    QTest::newRow("albuminuria") << 7 << 1000 << "1000.99";
    QTest::newRow("calcium") << 10 << 50 << "50.99";
}

void TestRenalScreens::wholePartStopsAtTheFieldMaximum()
{
    QFETCH(int, field);
    QFETCH(int, maximum);
    QFETCH(QString, largest);
    Calculator c;
    // Dragging 50 past the maximum checks the clamp; 99 hundredths checks that the decimal part
    // survives it.
    c.setField(field, maximum + 50, 99);
    QCOMPARE(c.slider("Entero")->maximum(), maximum);
    // The field's label is found by its zero-padded number, e.g. field 10 reads "E10".
    QCOMPARE(c.text(QStringLiteral("E%1").arg(field, 2, 10, QLatin1Char('0'))), largest);
}

void TestRenalScreens::ageHasNoDecimals()
{
    Calculator c;
    // Height shows the Decimal slider; age (CA01) must hide it.
    c.click("CA03");
    QVERIFY(c.shown("Decimal"));
    c.click("CA01");
    QVERIFY(!c.shown("Decimal"));
    // Age runs from 0 to 120 and is shown without decimals.
    QCOMPARE(c.slider("Entero")->maximum(), 120);
    // 150 is clamped to 120.
    c.drag(c.slider("Entero"), 150);
    QCOMPARE(c.text("E01"), QStringLiteral("120"));
    // setField skips the Decimal slider for field 1, so only the whole part is set.
    c.setField(1, 7);
    QCOMPARE(c.text("E01"), QStringLiteral("7"));
    // Selecting an age of one digit loads it and leaves it as it was.
    c.click("CA05");
    c.click("CA01");
    QCOMPARE(c.slider("Entero")->value(), 7);
    QCOMPARE(c.text("E01"), QStringLiteral("7"));
    // Any field other than the age brings the Decimal slider back.
    c.click("CA02");
    QVERIFY(c.shown("Decimal"));
}

void TestRenalScreens::slidersWithNothingSelectedSelectAge()
{
    Calculator c;
    c.loadDefaults();
    // No field is selected after loading the defaults; dragging a slider then selects the age but
    // does not write the dragged 40 into it.
    c.drag(c.slider("Decimal"), 40);
    QVERIFY(c.shown("OP01"));
    QCOMPARE(c.text("E01"), QStringLiteral("35"));
    QCOMPARE(c.slider("Entero")->value(), 35);

    // After a calculation no field is selected again.
    c.calculate();
    QVERIFY(!c.shown("OP01"));
    const QStringList before = c.results();
    // The results screen is up after calculate, so the patient-data screen is opened before
    // dragging.
    c.w().Pantalla(Screen::PatientData);
    // A drag with nothing selected again selects the age only: 90 is not written and the age stays
    // 35.
    c.drag(c.slider("Entero"), 90);
    QVERIFY(c.shown("OP01"));
    QCOMPARE(c.text("E01"), QStringLiteral("35"));
    QCOMPARE(c.slider("Entero")->value(), 35);
    for (int n = 2; n <= 10; ++n)
        QVERIFY(!c.shown(QStringLiteral("OP%1").arg(n, 2, 10, QLatin1Char('0'))));
    // The results from the earlier calculation are left as they were.
    QCOMPARE(c.results(), before);
}

void TestRenalScreens::sexAndAfroToggles()
{
    Calculator c;
    // Circle34 sets female; the factors then hold the female values 0.742 (MDRD), 0.762 (MDRD6)
    // and 0.85 (Cockcroft-Gault factor sexCg).
    c.click("Circle34");
    QCOMPARE(c.text("SEX"), QStringLiteral("F"));
    QCOMPARE(c.calc().factors().sexMdrd, 0.742);
    QCOMPARE(c.calc().factors().sexMdrd6, 0.762);
    QCOMPARE(c.calc().factors().sexCg, 0.85);
    QCOMPARE(c.w().renal().patientSex(), QStringLiteral("F"));
    c.click("SEX"); // the letter itself is a button too
    QCOMPARE(c.text("SEX"), QStringLiteral("M"));
    // Back to male, every sex factor returns to 1.0.
    QCOMPARE(c.calc().factors().sexMdrd, 1.0);
    QCOMPARE(c.calc().factors().sexMdrd6, 1.0);
    QCOMPARE(c.calc().factors().sexCg, 1.0);
    // Each toggle clears the family chart once: two toggles, two clears, flags false then true.
    QCOMPARE(c.pedigreeClears, 2);
    QCOMPARE(c.figures, QList<bool>({false, true}));
    // The hook other screens use toggles it the same way.
    c.w().renal().SEXClick();
    QCOMPARE(c.text("SEX"), QStringLiteral("F"));
    QCOMPARE(c.pedigreeClears, 3);

    // Circle45 turns the Afro-American factor on: 1.21 for MDRD and 1.18 for MDRD6.
    c.click("Circle45");
    QCOMPARE(c.w().control<Shape>("Afro")->fill().rgba(), 0xFF5B154Au);
    QCOMPARE(c.calc().factors().afroMdrd, 1.21);
    QCOMPARE(c.calc().factors().afroMdrd6, 1.18);
    // The Afro shape is a toggle too; clicking it turns the factor back to 1.0.
    c.click("Afro");
    QCOMPARE(c.w().control<Shape>("Afro")->fill().rgba(), 0xFFFFFFFFu);
    QCOMPARE(c.calc().factors().afroMdrd, 1.0);
    QCOMPARE(c.calc().factors().afroMdrd6, 1.0);
}

void TestRenalScreens::clearAllOnFemaleAfroAmerican()
{
    Calculator c;
    // Female with defaults gives an eGFR below 60 and a ratio of 31.03, so both alert timers run
    // after the calculation.
    c.loadDefaults();
    c.click("Circle34");
    c.click("Circle45");
    c.calculate(); // female: both alerts blink
    QVERIFY(c.timer("SST0")->isActive());
    // Calling the timer slot stands in for one tick and puts the SS8 frame up without waiting.
    c.calc().SST8Timer(); // a frame is up
    QVERIFY(c.shown("SS8"));
    c.w().Pantalla(Screen::PatientData);
    // Zeroed here so the checks below count only what the clear all emits.
    c.pedigreeClears = c.organClears = 0;
    c.figures.clear();

    // Circle4 asks "Clear all?"; yes resets sex, Afro, every field and the ratio.
    c.answerAndClick(true, "Circle4");
    QCOMPARE(c.platform().questions.last(), QStringLiteral("Clear all?"));
    QCOMPARE(c.text("SEX"), QStringLiteral("M"));
    // One emission, with male true: the sex is set back to male once.
    QCOMPARE(c.figures, QList<bool>({true}));
    QCOMPARE(c.calc().factors().sexMdrd, 1.0);
    QCOMPARE(c.calc().factors().sexCg, 1.0);
    QCOMPARE(c.w().control<Shape>("Afro")->fill().rgba(), 0xFFFFFFFFu);
    QCOMPARE(c.calc().factors().afroMdrd, 1.0);
    QCOMPARE(c.text("E01"), QStringLiteral("0"));
    for (int n = 2; n <= 10; ++n)
        QCOMPARE(c.text(QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0'))), QStringLiteral("0.00"));
    // Both the stored ratio and the slider go to 0, and the scale goes back to 100.
    QCOMPARE(c.calc().cocienteAC(), 0.0);
    QCOMPARE(c.ratioSlider()->ratio(), 0.0);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 100.0);
    // The slider's move to 0 is taken as a hand change; the stage stays.
    QCOMPARE(c.text("S09"), QStringLiteral(" 0.00"));
    // The stage label still holds "3a A2" from the female calculation.
    QCOMPARE(c.text("SCKP"), QStringLiteral("3a A2"));
    // Every blink timer is stopped and every alert frame hidden, including AlertScreener, which is
    // up at the start.
    for (const char *timer : {"SST0", "SST8", "SST9"})
        QVERIFY(!c.timer(timer)->isActive());
    for (const char *frame : {"SS8", "SS9", "SSS8b", "SSS9b", "AlertScreener"})
        QVERIFY(!c.shown(frame));
    // Clearing resets the family chart once and the organ list once.
    QCOMPARE(c.pedigreeClears, 1);
    QCOMPARE(c.organClears, 1);
    QCOMPARE(c.slider("Entero")->value(), 0);
    QCOMPARE(c.slider("Decimal")->value(), 0);
}

void TestRenalScreens::defaultValuesOnFemaleKeepTheRatio()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    c.w().Pantalla(Screen::PatientData);
    // Changes the creatinine to 2.10 after a calculation, then makes the patient a female
    // Afro-American, so the defaults below have something to undo.
    c.setField(4, 2, 10);
    c.click("Circle34");
    c.click("Circle45");
    // Zeroed so the checks count only what loading the defaults emits.
    c.pedigreeClears = c.organClears = 0;

    c.loadDefaults();
    QCOMPARE(c.platform().questions.last(), QStringLiteral("Default values?"));
    // Age has no decimals; the other nine fields show two decimals.
    const char *defaults[] = {"35", "75.00", "1.75", "1.45", "40.00", "0.98", "45.00", "145.00", "4.00", "9.00"};
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(c.text(QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0'))), QString::fromLatin1(defaults[n - 1]));
    QCOMPARE(c.text("SEX"), QStringLiteral("M"));
    QCOMPARE(c.w().control<Shape>("Afro")->fill().rgba(), 0xFFFFFFFFu);
    // The slider shows the ratio rounded to hundredths: 45 × 100 / 145 = 31.034… is 31.03.
    QCOMPARE(c.ratioSlider()->ratio(), 31.03);
    // The stored ratio keeps the unrounded 4500 / 145.
    QCOMPARE(c.calc().cocienteAC(), 4500.0 / 145.0);
    // The albuminuria alert keeps running, as the ratio of 31.03 is at or above 30.
    QVERIFY(c.timer("SST9")->isActive());
    // The selection of field 4 made by setField is ended.
    QVERIFY(!c.shown("OP04"));
    QCOMPARE(c.pedigreeClears, 1);
    QCOMPARE(c.organClears, 1);
}

void TestRenalScreens::answeringNoChangesNothing()
{
    Calculator c;
    c.loadDefaults();
    c.click("Circle34");
    // Answering no to "Clear all?" keeps the female sex and the values.
    c.answerAndClick(false, "Circle4");
    // Answering no to "Default values?" keeps the height.
    c.answerAndClick(false, "Circle18");
    QCOMPARE(c.text("E03"), QStringLiteral("1.75"));
    QCOMPARE(c.text("SEX"), QStringLiteral("F"));
    // Every question is recorded, the first one answered yes included, in the order asked.
    QCOMPARE(c.platform().questions,
             QStringList({"Default values?", "Clear all?", "Default values?"}));
}

void TestRenalScreens::infoNotice()
{
    Calculator c;
    // Circle102 shows the information notice.
    c.click("Circle102");
    QCOMPARE(c.platform().notices.size(), 1);
    QVERIFY(c.platform().notices.last().startsWith("Allows the calculation of renal function, proteinuria, CKD "));
    QVERIFY(c.platform().notices.last().endsWith("renal patients with suspected Fabry Disease."));
    // The language flag is set directly; the same button then gives the Spanish text.
    c.w().language().EnEspanol = true;
    c.click("Circle102");
    QVERIFY(c.platform().notices.last().startsWith(QString::fromUtf8("Permite el cálculo de función renal")));
}

// ---- Results and staging ----

void TestRenalScreens::calculateShowsTheResults_data()
{
    // Columns: sex, the Afro-American toggle, the twelve expected result labels and the expected
    // stage.
    QTest::addColumn<bool>("female");
    QTest::addColumn<bool>("afro");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("stage");
    QTest::newRow("male") << false << false << defaultpatient::shownResults(false, false) << "2 A2";
    // The female default patient falls in 3a while the male falls in 2.
    QTest::newRow("female") << true << false << defaultpatient::shownResults(true, false) << "3a A2";
    // With the race coefficient the male eGFR rises to 71.80 (switchingTheAdultEquation), still
    // G2.
    QTest::newRow("male afro") << false << true << defaultpatient::shownResults(false, true) << "2 A2";
}

void TestRenalScreens::calculateShowsTheResults()
{
    QFETCH(bool, female);
    QFETCH(bool, afro);
    QFETCH(QStringList, results);
    QFETCH(QString, stage);
    Calculator c;
    c.loadDefaults();
    if (female)
        c.click("Circle34");
    if (afro)
        c.click("Circle45");
    // A field is selected before calculating to check that the calculation ends the selection.
    c.click("CA05"); // a selection is ended by the calculation
    c.calculate();
    // The calculation moves the window to the results screen.
    QCOMPARE(c.w().currentScreen(), Screen::Results);
    QVERIFY(!c.shown("OP05"));
    QCOMPARE(c.results(), results);
    QCOMPARE(c.text("SCKP"), stage);
    // The ratio slider takes the calculated ratio 31.03 and keeps the scale of 100.
    QCOMPARE(c.ratioSlider()->ratio(), 31.03);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 100.0);
    // A successful calculation switches the ratio slider on; before one, drags are ignored
    // (sliderBeforeAnyCalculation).
    QVERIFY(c.calc().deslizadorActivo());
}

void TestRenalScreens::failedResultsShowNoValue()
{
    Calculator c;
    c.loadDefaults();
    // Creatinine 0 makes the creatinine-based eGFRs fail; urine creatinine 0 makes the ratio fail.
    c.setField(4, 0, 0); // serum creatinine 0
    c.setField(8, 0, 0); // urine creatinine 0
    c.calculate();
    const QStringList texts = c.results();
    // Results that failed show "-.--" instead of a number.
    for (int n : {2, 4, 5, 6, 7, 8, 9, 10})
        QCOMPARE(texts.at(n - 1), QStringLiteral("-.--"));
    // S11, the cystatin C eGFR, needs no creatinine and keeps its value of 88.28.
    QCOMPARE(texts.at(10), QStringLiteral("88.28"));
    // Without a staging eGFR or a ratio there is no stage.
    QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
    // The ratio slider goes to 0 along with the stored ratio.
    QCOMPARE(c.ratioSlider()->ratio(), 0.0);
    QCOMPARE(c.calc().cocienteAC(), 0.0);
}

void TestRenalScreens::kdigoMap()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    // Circle38 opens the map with one marker; for "2 A2" it is GS05.
    c.click("Circle38");
    QVERIFY(c.shown("GRAFICA"));
    QCOMPARE(c.visibleMarker(), QStringLiteral("GS05"));
    // Circle37 closes it, and the stage label toggles it open and shut.
    c.click("Circle37");
    QVERIFY(!c.shown("GRAFICA"));
    c.click("SCKP");
    QVERIFY(c.shown("GRAFICA"));
    c.click("SCKP");
    QVERIFY(!c.shown("GRAFICA"));
    // Home leaves the map open; back to data entry closes it.
    c.click("Circle38");
    c.click("Circle22");
    c.w().Pantalla(Screen::Results);
    QVERIFY(c.shown("GRAFICA"));
    // Circle27 goes back to data entry and closes the map.
    c.click("Circle27");
    QCOMPARE(c.w().currentScreen(), Screen::PatientData);
    QVERIFY(!c.shown("GRAFICA"));
    // The female patient's cell.
    c.click("Circle34");
    c.calculate();
    c.click("Circle38");
    QCOMPARE(c.visibleMarker(), QStringLiteral("GS08"));
}

void TestRenalScreens::noStageShowsNoMap()
{
    Calculator c;
    c.w().Pantalla(Screen::Results);
    // With no calculation the stage is still "0", and the map does not open.
    c.click("Circle38"); // stage still "0"
    QVERIFY(!c.shown("GRAFICA"));
    c.loadDefaults();
    // Urine creatinine 0 gives no ratio and the stage "-", and the map still does not open.
    c.setField(8, 0, 0);
    c.calculate();
    QCOMPARE(c.text("S09"), QStringLiteral("-.--"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
    c.click("Circle38");
    QVERIFY(!c.shown("GRAFICA"));
}

void TestRenalScreens::decimalCommaLocale()
{
    Calculator c(German);
    c.loadDefaults();
    // The German locale shows the height with a decimal comma.
    QCOMPARE(c.text("E03"), QStringLiteral("1,75"));
    c.click("CA03");
    // The comma text is still loaded as 75 hundredths.
    QCOMPARE(c.slider("Decimal")->value(), 75);
    c.setField(7, 1000);  // albuminuria 1000
    // 1000 × 100 / 50 = 2000, which is A3.
    c.setField(8, 50);    // urine creatinine 50: ratio 2000
    c.calculate();
    // The ratio has a leading space, a dot between thousands and a decimal comma.
    QCOMPARE(c.text("S09"), QStringLiteral(" 2.000,00"));
    QCOMPARE(c.text("S08"), QStringLiteral("61,95"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A3"));
    // A ratio of 2000 gets the scale of 5000.
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 5000.0);
    // The flowchart value uses the same formatting as S09.
    QCOMPARE(c.text("SS9b"), QStringLiteral(" 2.000,00"));
    QVERIFY(c.timer("SST9")->isActive());
    // A ratio of 300 shown with a decimal comma is A3 as well.
    c.dragRatio(300);
    QCOMPARE(c.text("S09"), QStringLiteral(" 300,00"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A3"));
    // Just under 300 the stage falls to A2, so the A3 bound is 300 inclusive.
    c.dragRatio(299.99);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A2"));
}

// ---- Ratio slider ----

void TestRenalScreens::sliderBeforeAnyCalculation()
{
    Calculator c;
    c.loadDefaults();
    c.w().Pantalla(Screen::Results);
    // Before any calculation the slider is off: the drag changes neither the ratio text, the
    // stage, the albuminuria field nor the hand ratio.
    c.dragRatio(80);
    QCOMPARE(c.text("S09"), QStringLiteral("0"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("0"));
    QCOMPARE(c.text("E07"), QStringLiteral("45.00"));
    QCOMPARE(c.calc().cocienteManual(), 0.0);
}

void TestRenalScreens::handChangeTo250()
{
    Calculator c;
    c.loadDefaults();
    // Albuminuria 20: 20 × 100 / 145 = 13.79, A1, with no albuminuria alert.
    c.setField(7, 20); // ratio 13.79: A1
    c.calculate();
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A1"));
    QVERIFY(!c.timer("SST9")->isActive());
    // The slider stops at 100; at its end the scale grows to 1000.
    c.dragRatio(400);
    QCOMPARE(c.ratioSlider()->ratio(), 100.0);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 1000.0);
    // On the scale of 1000 the drag lands on 250.
    c.dragRatio(250);
    QCOMPARE(c.text("S09"), QStringLiteral(" 250.00"));
    // A hand-set ratio zeroes the albuminuria and urine creatinine fields.
    QCOMPARE(c.text("E07"), QStringLiteral("0.00"));
    QCOMPARE(c.text("E08"), QStringLiteral("0.00"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A2"));
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 1000.0);
    // The hand ratio is kept apart from the measured one, which stays 2000 / 145.
    QCOMPARE(c.calc().cocienteManual(), 250.0);
    QCOMPARE(c.calc().cocienteAC(), 2000.0 / 145.0);
    // The screening follows the hand-set ratio.
    QVERIFY(c.timer("SST9")->isActive());
    QCOMPARE(c.text("SS9b"), QStringLiteral(" 250.00"));
}

void TestRenalScreens::handChangeBelow99()
{
    Calculator c;
    c.loadDefaults();
    // 500 × 100 / 145 = 344.83, A3, which gets the scale of 1000.
    c.setField(7, 500); // ratio 344.83: maximum 1000
    c.calculate();
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 1000.0);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A3"));
    // A hand ratio under 99 brings the scale back to 100.
    c.dragRatio(45.5);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 100.0);
    QCOMPARE(c.text("S09"), QStringLiteral(" 45.50"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A2"));
    // 12.25 is A1, so the albuminuria alert stops and its frame is hidden.
    c.dragRatio(12.25);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A1"));
    QVERIFY(!c.timer("SST9")->isActive());
    QVERIFY(!c.shown("SS9"));
}

void TestRenalScreens::largeRatios()
{
    Calculator c;
    c.loadDefaults();
    c.setField(7, 600);
    // 600 × 100 / 5 = 12000; the scale takes the ratio itself as its maximum.
    c.setField(8, 5); // ratio 12000
    c.calculate();
    QCOMPARE(c.text("S09"), QStringLiteral(" 12,000.00"));
    // Above 10000 the scale's maximum is the ratio itself.
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 12000.0);
    QCOMPARE(c.ratioSlider()->ratio(), 12000.0);
    // After the drag the scale is 10000 and the ratio is clamped to it, so 11000 gives 10000.
    c.dragRatio(11000);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 10000.0);
    QCOMPARE(c.ratioSlider()->ratio(), 10000.0);
    QCOMPARE(c.text("S09"), QStringLiteral(" 10,000.00"));
    QCOMPARE(c.calc().cocienteManual(), 10000.0);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A3"));
    // A hand ratio between 999 and 4999 gets the 5000 scale.
    c.dragRatio(2500);
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 5000.0);
    QCOMPARE(c.text("S09"), QStringLiteral(" 2,500.00"));
}

void TestRenalScreens::handRatioStandsInForZeroUrineInputs()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    // The first drag reaches the end of the 100 scale and widens it to 1000, so the second lands
    // on 250.
    c.dragRatio(100);
    c.dragRatio(250);
    QCOMPARE(c.text("E07"), QStringLiteral("0.00"));
    // The hand drag zeroed both urine fields; the calculation then takes the hand ratio as its
    // own.
    c.calculate(); // both urine inputs are now 0
    QCOMPARE(c.text("S09"), QStringLiteral(" 250.00"));
    QCOMPARE(c.calc().cocienteAC(), 250.0);
    QCOMPARE(c.ratioSlider()->ratio(), 250.0);
    // The scale stays 1000, and the alert runs since 250 is at or above 30.
    QCOMPARE(c.ratioSlider()->ratioMaximum(), 1000.0);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A2"));
    QVERIFY(c.timer("SST9")->isActive());
}

void TestRenalScreens::handChangeWithMapOpen()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    c.click("Circle38");
    QCOMPARE(c.visibleMarker(), QStringLiteral("GS05"));
    // The stage becomes "2 A1", but the open map keeps the GS05 marker.
    c.dragRatio(20);
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A1"));
    QCOMPARE(c.visibleMarker(), QStringLiteral("GS05"));
    QVERIFY(c.shown("GRAFICA"));
    c.click("Circle37");
    // Reopened, the map shows the A1 cell GS04.
    c.click("Circle38");
    QCOMPARE(c.visibleMarker(), QStringLiteral("GS04"));
}

void TestRenalScreens::clearAllAfterAHandRatio()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    // The same two-step drag as handChangeTo250: the first drag widens the scale, the second lands
    // on 250.
    c.dragRatio(100);
    c.dragRatio(250);
    QCOMPARE(c.calc().cocienteManual(), 250.0);
    c.w().Pantalla(Screen::PatientData);
    // The clear all also forgets the hand ratio.
    c.answerAndClick(true, "Circle4");
    QCOMPARE(c.calc().cocienteManual(), 0.0);
    // The next calculation of zero urine inputs has no ratio to take over.
    c.loadDefaults();
    // Zero urine inputs now have no hand ratio to fall back on, so the ratio fails.
    c.setField(7, 0);
    c.setField(8, 0);
    c.calculate();
    QCOMPARE(c.text("S09"), QStringLiteral("-.--"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
}

// ---- Screening ----

void TestRenalScreens::screening_data()
{
    // Columns: age, sex, creatinine in hundredths, albuminuria, urine creatinine, whether the
    // low-eGFR and albuminuria alerts run, and the flowchart overlay expected ("" for none).
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("female");
    QTest::addColumn<int>("creatinineHundredths");
    QTest::addColumn<int>("albuminuria");
    QTest::addColumn<int>("urineCreatinine");
    QTest::addColumn<bool>("low");
    QTest::addColumn<bool>("albumin");
    QTest::addColumn<QString>("path");

    // Default patient: eGFR 61.95, ratio 31.03.
    QTest::newRow("default male 35") << 35 << false << 145 << 45 << 145 << true << true << "TotMen";
    // Same patient at 50: the overlay changes from TotMen to TotNoMen.
    QTest::newRow("male 50") << 50 << false << 145 << 45 << 145 << true << true << "TotNoMen";
    // Female patients take TotWomen at 35 and at 70 alike.
    QTest::newRow("female") << 35 << true << 145 << 45 << 145 << true << true << "TotWomen";
    QTest::newRow("female 70") << 70 << true << 145 << 45 << 145 << true << true << "TotWomen";
    // Creatinine 0.80: eGFR 115.53 (python3); ratio 45 x 100 / 100 = 45.
    QTest::newRow("eGFR over 90, ratio 45") << 35 << false << 80 << 45 << 100 << false << true << "TotMen";
    // Ratio exactly 30: stage A2, but no albuminuria alert.
    QTest::newRow("ratio exactly 30") << 35 << false << 80 << 30 << 100 << false << false << "";
    // Ratio 20 × 100 / 100 = 20 gives no albuminuria alert; the low eGFR alone leads to TotNoMen.
    QTest::newRow("low eGFR only") << 60 << false << 145 << 20 << 100 << true << false << "TotNoMen";
}

void TestRenalScreens::screening()
{
    QFETCH(int, age);
    QFETCH(bool, female);
    QFETCH(int, creatinineHundredths);
    QFETCH(int, albuminuria);
    QFETCH(int, urineCreatinine);
    QFETCH(bool, low);
    QFETCH(bool, albumin);
    QFETCH(QString, path);

    Calculator c;
    c.loadDefaults();
    if (female)
        c.click("Circle34");
    c.setField(1, age);
    // Hundredths are split into whole and decimal parts: 145 becomes 1 and 45, 80 becomes 0 and
    // 80.
    c.setField(4, creatinineHundredths / 100, creatinineHundredths % 100);
    c.setField(7, albuminuria);
    c.setField(8, urineCreatinine);
    c.calculate();

    // SST8 runs for the low eGFR, SST9 for albuminuria, and SST0 for either.
    QCOMPARE(c.timer("SST8")->isActive(), low);
    QCOMPARE(c.timer("SST9")->isActive(), albumin);
    QCOMPARE(c.timer("SST0")->isActive(), low || albumin);
    if (!low)
        QVERIFY(!c.shown("SS8") && !c.shown("SSS8b"));
    if (!albumin)
        QVERIFY(!c.shown("SS9") && !c.shown("SSS9b"));
    if (!low && !albumin)
        QVERIFY(!c.shown("AlertScreener"));
    // Exactly the expected overlay is shown; with an empty path none of them is.
    for (const char *overlay : {"TotMen", "TotNoMen", "TotWomen"})
        QCOMPARE(c.shown(overlay), path == QLatin1String(overlay));
    // A successful calculation raises no notice.
    QVERIFY(c.platform().notices.isEmpty());

    // The flowchart shows the two values as the results screen does.
    c.click("Circle54");
    QCOMPARE(c.w().currentScreen(), Screen::Flowchart);
    QCOMPARE(c.text("SS8b"), c.text("S08"));
    QCOMPARE(c.text("SS9b"), c.text("S09"));
    // Only the default urine values give the ratio 31.03.
    if (albuminuria == 45 && urineCreatinine == 145)
        QCOMPARE(c.text("SS9b"), QStringLiteral(" 31.03"));
}

void TestRenalScreens::blinkTiming()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    // Each tick flips the frames: 125 ms shown, 500 ms hidden.
    QVERIFY(!c.shown("SS8"));
    // Each direct call stands in for one tick; the interval set is the length of the phase just
    // entered.
    c.calc().SST8Timer();
    QVERIFY(c.shown("SS8") && c.shown("SSS8b"));
    // Frames up: 125 ms until the next tick.
    QCOMPARE(c.timer("SST8")->interval(), 125);
    c.calc().SST8Timer();
    QVERIFY(!c.shown("SS8") && !c.shown("SSS8b"));
    // Frames down: 500 ms until the next tick.
    QCOMPARE(c.timer("SST8")->interval(), 500);
    c.calc().SST9Timer();
    QVERIFY(c.shown("SS9") && c.shown("SSS9b"));
    // Putting up the albuminuria frames also shows AlertScreener.
    QVERIFY(c.shown("AlertScreener"));
    // SST0 blinks AlertScreener on its own timer: hidden for 500 ms, then shown for 125 ms.
    c.calc().SST0Timer();
    QVERIFY(!c.shown("AlertScreener"));
    QCOMPARE(c.timer("SST0")->interval(), 500);
    c.calc().SST0Timer();
    QVERIFY(c.shown("AlertScreener"));
    QCOMPARE(c.timer("SST0")->interval(), 125);

    // A later check without albuminuria stops its timer and hides its frames.
    c.dragRatio(20);
    QVERIFY(!c.timer("SST9")->isActive());
    QVERIFY(!c.shown("SS9") && !c.shown("SSS9b"));
    QVERIFY(c.timer("SST8")->isActive());
    QVERIFY(c.timer("SST0")->isActive());
}

void TestRenalScreens::ageZero()
{
    Calculator c;
    c.loadDefaults();
    // The frames put up by these ticks must come down with the refused calculation below.
    c.calculate(); // an earlier patient with both alerts
    c.calc().SST8Timer();
    c.calc().SST9Timer();
    // Age 0 is refused by the calculation.
    c.setField(1, 0);
    c.calculate();
    // One notice for the refused input.
    QCOMPARE(c.platform().notices, QStringList({"Check the input values"}));
    // The flowchart shows the placeholders ">90" and "<30" instead of values.
    QCOMPARE(c.text("SS8b"), QStringLiteral(">90"));
    QCOMPARE(c.text("SS9b"), QStringLiteral("<30"));
    for (const char *overlay : {"TotMen", "TotNoMen", "TotWomen"})
        QVERIFY(!c.shown(overlay));
    // The earlier alert stops: nothing blinks over refused input.
    for (const char *timer : {"SST0", "SST8", "SST9"})
        QVERIFY(!c.timer(timer)->isActive());
    for (const char *frame : {"SS8", "SS9", "SSS8b", "SSS9b", "AlertScreener"})
        QVERIFY(!c.shown(frame));
    // MDRD results need the age; an age under 18 stages with CKiD U25, which
    // holds from age 1: no central eGFR and no stage.
    QCOMPARE(c.text("S04"), QStringLiteral("-.--"));
    QCOMPARE(c.text("S08"), QStringLiteral("-.--"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
    // The slider is ignored until a calculation with an age above 0.
    QVERIFY(!c.calc().deslizadorActivo());
    // The slider is off, so the ratio text and the albuminuria field keep the values of the
    // earlier calculation.
    c.dragRatio(250);
    QCOMPARE(c.text("S09"), QStringLiteral(" 31.03"));
    QCOMPARE(c.text("E07"), QStringLiteral("45.00"));
    // The ignored drag raises no second notice.
    QCOMPARE(c.platform().notices.size(), 1);
    // A valid age switches the slider and the alerts back on without a further notice.
    c.setField(1, 35);
    c.calculate();
    QVERIFY(c.calc().deslizadorActivo());
    QVERIFY(c.timer("SST0")->isActive());
    QCOMPARE(c.platform().notices.size(), 1);
}

// ---- Report ----

void TestRenalScreens::report_data()
{
    // Columns: report language, Afro-American toggle, and the expected report lines joined with
    // CRLF.
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("afro");
    QTest::addColumn<QString>("expected");
    for (const bool spanish : {false, true}) {
        for (const bool afro : {false, true}) {
            // The row name counts the report lines, one more with the Afro-American line; the
            // timestamp passed is the one the fake platform's clock gives.
            QTest::addRow("%s, %d lines", spanish ? "Spanish" : "English", afro ? 30 : 29)
                << spanish << afro
                << defaultpatient::report(spanish, afro, QStringLiteral("2026-12-15 10:30")) // the fake clock
                       .join(QStringLiteral("\r\n"));
        }
    }
}

void TestRenalScreens::report()
{
    QFETCH(bool, spanish);
    QFETCH(bool, afro);
    QFETCH(QString, expected);
    Calculator c;
    c.loadDefaults();
    if (afro)
        c.click("Circle45");
    c.calculate();
    c.click("Circle38"); // the map is closed by the copy
    QVERIFY(c.shown("GRAFICA"));
    // The language is switched after the map is opened; the copy then comes out in that language.
    c.w().language().EnEspanol = spanish;
    // Circle21 copies the report to the clipboard and closes the map.
    c.click("Circle21");
    QVERIFY(!c.shown("GRAFICA"));
    // The header and the report's own lines, then the further eGFRs and the
    // confirmation with cystatin C (python3 reference_values.py).
    const QString further =
        spanish ? QString::fromUtf8("\r\nCKD-EPI 2021: 64.45 (mL/min)/1.73 m2."
                                    "\r\nCKD-EPI 2021 (Creatinina Cistatina): 77.57 (mL/min)/1.73 m2."
                                    "\r\nEKFC (Creatinina): 62.93 (mL/min)/1.73 m2."
                                    "\r\nEKFC (Cistatina C): 88.91 (mL/min)/1.73 m2."
                                    "\r\nEKFC (Creatinina Cistatina C): 75.92 (mL/min)/1.73 m2."
                                    "\r\nConfirmación con cistatina C, CKD-EPI 2012 (Creatinina Cistatina): %1 "
                                    "(mL/min)/1.73 m2, G2, la misma categoría G que el FGe de estadificación.")
                      .arg(afro ? QStringLiteral("79.51") : QStringLiteral("73.62"))
                : QStringLiteral("\r\nCKD-EPI 2021: 64.45 (mL/min)/1.73 m2."
                                 "\r\nCKD-EPI 2021 (Creatinine Cystatin): 77.57 (mL/min)/1.73 m2."
                                 "\r\nEKFC (Creatinine): 62.93 (mL/min)/1.73 m2."
                                 "\r\nEKFC (Cystatin C): 88.91 (mL/min)/1.73 m2."
                                 "\r\nEKFC (Creatinine Cystatin C): 75.92 (mL/min)/1.73 m2."
                                 "\r\nCystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): %1 "
                                 "(mL/min)/1.73 m2, G2, the same G category as the staging eGFR.")
                      .arg(afro ? QStringLiteral("79.51") : QStringLiteral("73.62"));
    QCOMPARE(c.platform().clipboard, expected + further);
    // The clipboard holds the report's lines plus those six.
    QCOMPARE(c.platform().clipboard.split(QStringLiteral("\r\n")).size(), (afro ? 33 : 32) + 6);
    // The notice comes in the report's language.
    QCOMPARE(c.platform().notices.last(), spanish ? QStringLiteral("Datos exportados al portapapeles.")
                                                  : QStringLiteral("Data Exported to Clipboard."));
}

void TestRenalScreens::reportBeforeCalculation()
{
    Calculator c;
    c.w().Pantalla(Screen::Results);
    c.click("Circle21");
    // Lines are separated by CRLF, so split yields one entry per report line.
    const QStringList lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines.at(1), QStringLiteral("Not calculated yet."));
    QCOMPARE(lines.at(6), QStringLiteral("Age: 0 Years."));
    QCOMPARE(lines.at(8), QStringLiteral("Height: 0.00 m."));
    QCOMPARE(lines.at(16), QStringLiteral("Sex: MALE."));
    QCOMPARE(lines.at(19), QStringLiteral("CKD STAGE: 0"));
    // Values left at zero are shown as "0", not "0.00".
    QCOMPARE(lines.at(20), QStringLiteral("B.M.I: 0 Kg/m2."));
    QCOMPARE(lines.at(30), QStringLiteral("Album./Creatinine in Urine: 0 mg/g."));
    QCOMPARE(lines.at(31), QStringLiteral("Corrected Ca by Albumin: 0 mg/dL."));
    QCOMPARE(c.platform().notices, QStringList({"Data Exported to Clipboard."}));
}

// ---- Staging equation and the mends ----

void TestRenalScreens::switchingTheAdultEquation()
{
    Calculator c;
    c.loadDefaults();
    // With the Afro-American toggle, CKD-EPI 2009 applies its race coefficient.
    c.click("Circle45"); // Afro-American
    c.calculate();
    // CKD-EPI 2009 with its race coefficient (python3: 71.80), no note.
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("CKD-EPI\n2009"));
    QCOMPARE(c.text("S08"), QStringLiteral("71.80"));
    QVERIFY(!c.shown("NotaEcuacion"));

    // CambioEcuacion cycles the adult equation: 2009, then 2021, then EKFC, then back to 2009.
    c.click("CambioEcuacion");
    QCOMPARE(c.calc().adultEquation(), AdultEquation::CkdEpi2021);
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("CKD-EPI\n2021"));
    // CKD-EPI 2021 has no race coefficient: 64.45 against 71.80.
    QCOMPARE(c.text("S08"), QStringLiteral("64.45")); // race-free
    // The flowchart follows the staging eGFR.
    QCOMPARE(c.text("SS8b"), QStringLiteral("64.45"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A2"));
    // The note tells that the Afro-American toggle is not used, only while 2021 stages a patient
    // with the toggle on.
    QVERIFY(c.shown("NotaEcuacion"));
    QVERIFY(c.text("NotaEcuacion").contains(QLatin1String("Afro-American not applied")));
    // The toggle has no effect on the staging value with 2021.
    c.w().Pantalla(Screen::PatientData);
    // Turning the toggle off and recalculating leaves 64.45, as 2021 ignores it.
    c.click("Circle45");
    c.calculate();
    QCOMPARE(c.text("S08"), QStringLiteral("64.45"));
    // In Spanish the note is Spanish.
    c.w().languageSwitch().TRADUCE_IMG(false);
    QVERIFY(c.text("NotaEcuacion").contains(QString::fromUtf8("afroamericano no se aplica")));

    // EKFC next (python3: creatinine 62.93, cystatin C 88.91, their mean 75.92),
    // its creatinine-cystatin C and cystatin C values beside it.
    c.click("CambioEcuacion");
    QCOMPARE(c.calc().adultEquation(), AdultEquation::Ekfc);
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("EKFC"));
    QCOMPARE(c.text("S08"), QStringLiteral("62.93"));
    QCOMPARE(c.text("S10"), QStringLiteral("75.92"));
    QCOMPARE(c.text("S11"), QStringLiteral("88.91"));
    QVERIFY(!c.shown("NotaEcuacion"));

    c.click("CambioEcuacion");
    // Back to 2009 without the toggle, which was turned off above, so S08 is the 61.95 of the
    // default male.
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("CKD-EPI\n2009"));
    QCOMPARE(c.text("S08"), QStringLiteral("61.95"));
    QVERIFY(!c.shown("NotaEcuacion"));
}

void TestRenalScreens::cystatinValuesFollowTheEquation_data()
{
    // Columns: how many times CambioEcuacion is clicked, language, the S10 and S11 captions, their
    // values, and the start of S10's accessible name.
    QTest::addColumn<int>("switches");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("captionS10");
    QTest::addColumn<QString>("captionS11");
    QTest::addColumn<QString>("s10");
    QTest::addColumn<QString>("s11");
    QTest::addColumn<QString>("nameS10");
    // The example man of 35 (python3: CKD-EPI 2012 creatinine-cystatin C
    // 73.62 and cystatin C 88.28, CKD-EPI 2021 creatinine-cystatin C 77.57,
    // EKFC cystatin C 88.91 and creatinine-cystatin C 75.92).
    QTest::newRow("2009") << 0 << false << "CKD-EPI 2012\nCreat. Cystatin" << "CKD-EPI 2012\nCystatin C" << "73.62"
                          << "88.28" << "CKD-EPI 2012 creatinine and cystatin C eGFR";
    // With 2021, S10 shows the 2021 creatinine-cystatin C value while S11 keeps the CKD-EPI 2012
    // cystatin C value.
    QTest::newRow("2021") << 1 << false << "CKD-EPI 2021\nCreat. Cystatin" << "CKD-EPI 2012\nCystatin C" << "77.57"
                          << "88.28" << "CKD-EPI 2021 creatinine and cystatin C eGFR";
    QTest::newRow("EKFC") << 2 << false << "EKFC\nCreat. Cystatin" << "EKFC\nCystatin C" << "75.92" << "88.91"
                          << "EKFC creatinine and cystatin C eGFR";
    QTest::newRow("2021 in Spanish") << 1 << true << "CKD-EPI 2021\nCreat. Cistatina" << "CKD-EPI 2012\nCistatina C"
                                     << "77.57" << "88.28" << "FGe CKD-EPI 2021 creatinina y cistatina C";
}

void TestRenalScreens::cystatinValuesFollowTheEquation()
{
    QFETCH(int, switches);
    QFETCH(bool, spanish);
    QFETCH(QString, captionS10);
    QFETCH(QString, captionS11);
    QFETCH(QString, s10);
    QFETCH(QString, s11);
    QFETCH(QString, nameS10);
    Calculator c;
    c.loadDefaults();
    // The equation is switched on the results screen before any calculation.
    c.w().Pantalla(Screen::Results);
    for (int n = 0; n < switches; ++n)
        c.click("CambioEcuacion");
    if (spanish)
        c.w().languageSwitch().TRADUCE_IMG(false);
    // The captions name the family before any calculation ...
    QCOMPARE(c.text("TituloS10"), captionS10);
    QCOMPARE(c.text("TituloS11"), captionS11);
    c.calculate();
    // ... and the values are that family's.
    QCOMPARE(c.text("TituloS10"), captionS10);
    QCOMPARE(c.text("TituloS11"), captionS11);
    QCOMPARE(c.text("S10"), s10);
    QCOMPARE(c.text("S11"), s11);
    // Screen readers must get S10's value under the name of its equation.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(c.control("S10"));
    QVERIFY(spoken);
    QVERIFY2(spoken->text(QAccessible::Name).startsWith(nameS10), qPrintable(spoken->text(QAccessible::Name)));
    // The report keeps each value on the line of its own equation and year.
    c.click("Circle21");
    const QStringList lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    const QString creatCys2012 = spanish ? "CKD-EPI 2012 (Creatinina Cistatina): 73.62 (mL/min)/1.73 m2."
                                         : "CKD-EPI 2012 (Creatinine Cystatin): 73.62 (mL/min)/1.73 m2.";
    const QString creatCys2021 = spanish ? "CKD-EPI 2021 (Creatinina Cistatina): 77.57 (mL/min)/1.73 m2."
                                         : "CKD-EPI 2021 (Creatinine Cystatin): 77.57 (mL/min)/1.73 m2.";
    QVERIFY2(lines.contains(creatCys2012), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(creatCys2021), qPrintable(lines.join('\n')));
}

void TestRenalScreens::noteOverTheStage_data()
{
    // Columns: age, height, creatinine and cystatin C in hundredths, albuminuria and urine
    // creatinine in whole units, then the expected S08, stage and note; the note's "\n" breaks it
    // over two lines.
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("heightHundredths");
    QTest::addColumn<int>("creatinineHundredths");
    QTest::addColumn<int>("cystatinHundredths");
    QTest::addColumn<int>("albuminuria");
    QTest::addColumn<int>("urineCreatinine");
    QTest::addColumn<QString>("s08");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("note");
    // Worked in python3 from the published equations (reference_values.py).
    // A year old: CKiD U25 43.12 is shown, but KDIGO grades from 2 years.
    QTest::newRow("under 2") << 1 << 175 << 145 << 98 << 45 << 145 << "43.12" << "-"
                             << "No stage under 2 years:\nKDIGO grades the GFR from 2";
    // A boy of 10 without height: CKiD U25 creatinine waits for it; cystatin C 84.24 (G2).
    QTest::newRow("no height") << 10 << 0 << 90 << 98 << 45 << 145 << "-.--" << "-"
                               << "Height needed for CKiD U25\nCKiD U25 cystatin C: 84.24 (G2)";
    // No urine values: no ratio, no stage.
    QTest::newRow("no ratio") << 35 << 175 << 145 << 98 << 0 << 0 << "61.95" << "-"
                              << "No stage: no albumin/creatinine ratio";
    // A man of 20: CKD-EPI 2009 107.87 (G1), CKD-EPI 2012 creatinine-cystatin
    // C 99.23 (G1), CKiD U25 88.90 (G2).
    QTest::newRow("18 to 25") << 20 << 175 << 100 << 98 << 45 << 145 << "107.87" << "1 A2"
                              << "CKiD U25 (18 to 25 years): G2,\nnot G1: see Details";
    // A man of 35 with cystatin C 2.00: CKD-EPI 2012 creatinine-cystatin C
    // 45.98 (G3a) against CKD-EPI 2009 61.95 (G2).
    QTest::newRow("cystatin C differs") << 35 << 175 << 145 << 200 << 45 << 145 << "61.95" << "2 A2"
                                        << "Cystatin C confirmation: G3b,\nnot G2: see Details";
    // A man of 60, creatinine 2.30, cystatin C 2.00, 300 mg/g: CKD-EPI 2009
    // 29.75 (G4), CKD-EPI 2012 creatinine-cystatin C 29.64 (G4); KFRE outside
    // North America 6.02 % and 21.38 %.
    QTest::newRow("kidney failure risk") << 60 << 175 << 230 << 200 << 300 << 100 << "29.75" << "4 A3"
                                         << "Kidney failure risk (KFRE):\n2 years 6.02 %, 5 years 21.38 %";
}

void TestRenalScreens::noteOverTheStage()
{
    QFETCH(int, age);
    QFETCH(int, heightHundredths);
    QFETCH(int, creatinineHundredths);
    QFETCH(int, cystatinHundredths);
    QFETCH(int, albuminuria);
    QFETCH(int, urineCreatinine);
    QFETCH(QString, s08);
    QFETCH(QString, stage);
    QFETCH(QString, note);
    Calculator c;
    c.loadDefaults();
    c.setField(1, age);
    // Hundredths split as in screening: 175 becomes 1 and 75, 0 becomes 0 and 0.
    c.setField(3, heightHundredths / 100, heightHundredths % 100);
    c.setField(4, creatinineHundredths / 100, creatinineHundredths % 100);
    c.setField(6, cystatinHundredths / 100, cystatinHundredths % 100);
    // Urine values are whole numbers here, with hundredths 0.
    c.setField(7, albuminuria, 0);
    c.setField(8, urineCreatinine, 0);
    c.calculate();
    QCOMPARE(c.text("S08"), s08);
    QCOMPARE(c.text("SCKP"), stage);
    // Every row expects a note over the stage, whether or not a stage is given.
    QVERIFY(c.shown("NotaEcuacion"));
    QCOMPARE(c.text("NotaEcuacion"), note);
}

void TestRenalScreens::detailsOnTheTextPage()
{
    Calculator c;
    c.loadDefaults();
    // Before a calculation there is nothing to detail.
    c.w().Pantalla(Screen::Results);
    // VerDetalles opens the text page even before a calculation, with "Not calculated yet." in it;
    // Circle68 goes back.
    c.click("VerDetalles");
    QCOMPARE(c.w().currentScreen(), Screen::TextPage);
    // The page is looked up once and read again after later openings, so it has to be the same
    // widget each time.
    auto *memo = c.w().control<QPlainTextEdit>(QStringLiteral("P12Txt"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Not calculated yet."));
    c.click("Circle68");
    QCOMPARE(c.w().currentScreen(), Screen::Results);

    // The man of 60 of the note's table.
    c.setField(1, 60);
    c.setField(4, 2, 30);
    c.setField(6, 2, 0);
    c.setField(7, 300, 0);
    c.setField(8, 100, 0);
    c.calculate();
    c.click("VerDetalles");
    QCOMPARE(c.w().currentScreen(), Screen::TextPage);
    QCOMPARE(c.text("Titol"), QStringLiteral("DETAILS OF THE CALCULATION"));
    // The text page separates lines with "\n", the clipboard with "\r\n".
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("Staging equation: CKD-EPI 2009."));
    QCOMPARE(lines.at(1), QStringLiteral("CKD STAGE: 4 A3"));
    QVERIFY2(lines.contains(QStringLiteral("Cystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): 29.64 "
                                           "(mL/min)/1.73 m2, G4, the same G category as the staging eGFR.")),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("Kidney failure risk (KFRE, 4 variables, Tangri 2011, recalibrated 2016, "
                                           "outside North America): 2 years 6.02 %, 5 years 21.38 %.")),
             qPrintable(lines.join('\n')));
    // The page is copied under the calculator's heading.
    c.click("Circle69");
    QVERIFY(c.platform().clipboard.startsWith(QStringLiteral("Renal function\r\nDETAILS OF THE CALCULATION")));
    c.click("Circle68");
    QCOMPARE(c.w().currentScreen(), Screen::Results);

    // In Spanish.
    c.w().languageSwitch().TRADUCE_IMG(false);
    c.click("VerDetalles");
    QCOMPARE(c.text("Titol"), QString::fromUtf8("DETALLES DEL CÁLCULO"));
    QVERIFY(memo->toPlainText().startsWith(QString::fromUtf8("Ecuación de estadificación: CKD-EPI 2009.")));
}

void TestRenalScreens::reportSavedAndPrinted()
{
    Calculator c;
    c.loadDefaults();
    c.w().Pantalla(Screen::Results);
    // Before a calculation there is nothing to report.
    c.click("Circle131");
    QCOMPARE(c.platform().notices.last(),
             QStringLiteral("Calculate first: the report holds the results of a calculation."));
    QVERIFY(c.platform().fileCaptions.isEmpty());

    // An organ marked on the check list goes into the report.
    c.w().Pantalla(Screen::OrganCheckList);
    c.click("Circle8");
    c.calculate();
    const renal::PatientReport report = c.calc().patientReport();
    QStringList headings;
    for (const renal::ReportSection &section : report.sections)
        headings << section.heading;
    QVERIFY2(headings.contains(QStringLiteral("Organ involvement marked on the check list")),
             qPrintable(headings.join('|')));
    QCOMPARE(report.stage, QStringLiteral("2 A2"));

    // Saved where the user says, ".pdf" added; the dialog warns of health data.
    QTemporaryDir dir;
    // The queued name answers the next save dialog; ".pdf" is added to it.
    c.platform().saveNames << dir.filePath(QStringLiteral("report"));
    c.click("Circle131");
    QVERIFY(c.platform().fileCaptions.last().contains(QLatin1String("health data")));
    QFile saved(dir.filePath(QStringLiteral("report.pdf")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file starts with the PDF header.
    QVERIFY(saved.readAll().startsWith("%PDF-"));
    // Cancelled: nothing written, nothing said.
    const int notices = int(c.platform().notices.size());
    // No name is queued now, so the dialog counts as cancelled: no notice and still one file.
    c.click("Circle131");
    QCOMPARE(int(c.platform().notices.size()), notices);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // Printed with the same layout: here on a PDF writer.
    QBuffer printed;
    printed.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&printed);
        c.platform().printDevice = &writer;
        c.click("Circle132");
        // Cleared inside the block so the fake platform does not keep a pointer to the writer once
        // it is destroyed.
        c.platform().printDevice = nullptr;
    }
    // One print job, under the report's title.
    QCOMPARE(c.platform().printTitles, QStringList{QStringLiteral("Velnora patient report")});
    QVERIFY(printed.data().startsWith("%PDF-"));
    // More than 10000 bytes shows that a page was drawn, not only an empty PDF.
    QVERIFY(printed.data().size() > 10000);
    // A cancelled print dialog says nothing.
    c.platform().printAnswers << false;
    c.click("Circle132");
    QCOMPARE(int(c.platform().notices.size()), notices);

    // The follow-up (a visit added from the results) and the family chart
    // (the patient's test finds the variant) join the report.
    c.click("Circle119");
    c.w().Pantalla(Screen::Genetics);
    c.click("gmyo");
    const renal::PatientReport full = c.calc().patientReport();
    QStringList more;
    for (const renal::ReportSection &section : full.sections)
        more << section.heading;
    QVERIFY2(more.contains(QStringLiteral("Renal follow-up")), qPrintable(more.join('|')));
    QVERIFY2(more.contains(QStringLiteral("Family chart and relatives to test")), qPrintable(more.join('|')));
    // The report can also be turned into a PDF directly, here on A4.
    const QByteArray pdf = renal::patientReportPdf(full, renal::PaperSize::A4);
    QVERIFY(pdf.startsWith("%PDF-"));
}

void TestRenalScreens::reportAsksForThePatientIdentifier()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    FakePlatform &platform = c.platform();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    // Joins the header lines that carry the identifier, so no such line gives an empty string.
    auto headerOf = [&] {
        const QStringList header = c.calc().patientReport().header;
        return header.filter(QStringLiteral("Patient identifier")).join('|');
    };

    // Cancelling the question cancels the report: no file dialog, no print.
    platform.textAnswers << std::nullopt << std::nullopt;
    c.click("Circle131");
    c.click("Circle132");
    QVERIFY(platform.fileCaptions.isEmpty());
    QVERIFY(platform.printTitles.isEmpty());
    // Both clicks asked for the identifier and stopped there, with no file or print dialog.
    QCOMPARE(platform.textQuestions.size(), 2);
    QVERIFY(platform.textQuestions.first().contains(QLatin1String("health data")));
    // With no identifier known, an empty text is offered.
    QCOMPARE(platform.offeredTexts.first(), QString());

    // What is typed heads the report on one line, and is offered again.
    platform.textAnswers << QStringLiteral("  HC\t0042\n ");
    platform.saveNames << path;
    c.click("Circle131");
    QVERIFY(QFile::exists(path));
    QCOMPARE(headerOf(), QStringLiteral("Patient identifier: HC 0042"));
    c.click("Circle132");
    // The identifier given before is offered at the next report.
    QCOMPARE(platform.offeredTexts.last(), QStringLiteral("HC 0042"));
    // No longer than the field.
    platform.textAnswers << QString(100, QLatin1Char('7'));
    c.click("Circle132");
    QCOMPARE(c.calc().reportPatientId(), QString(renal::PatientIdMaxLength, QLatin1Char('7')));

    // Emptied on purpose, it stays empty even with a follow-up identifier.
    c.w().renalFollowUp().series().setPatientId(QStringLiteral("P-17"));
    platform.textAnswers << QString();
    c.click("Circle132");
    QCOMPARE(headerOf(), QString());
    c.click("Circle132");
    // The empty choice is remembered: nothing is offered next time.
    QCOMPARE(platform.offeredTexts.last(), QString());

    // A new patient forgets it; the follow-up's identifier is offered.
    c.w().Pantalla(Screen::PatientData);
    // The clear all forgets the report identifier, so the follow-up's P-17 is offered and then
    // heads the report.
    c.answerAndClick(true, "Circle4");
    c.loadDefaults();
    c.calculate();
    QCOMPARE(headerOf(), QString());
    c.click("Circle132");
    QCOMPARE(platform.offeredTexts.last(), QStringLiteral("P-17"));
    QCOMPARE(headerOf(), QStringLiteral("Patient identifier: P-17"));
}

void TestRenalScreens::equationRememberedInTheSettings()
{
    // Settings with other sections and a comment line, which must survive the write untouched.
    const QByteArray ini = "; site settings\n[ftp]\nserver=ftp.example.org\n\n[hosts]\ndocs=docs.example.org\n";
    {
        WindowFixture fixture(true, ini);
        fixture.show();
        fixture.window().Pantalla(Screen::Results);
        clickControl(fixture.window(), QStringLiteral("CambioEcuacion"));
        // The choice is written to the settings file at once, on the click.
        const QByteArray written = fixture.data.read(QStringLiteral("Velnora.ini"));
        // Every other line kept, the choice added.
        QCOMPARE(written, ini + "\n[renal]\nequation=2021\n");
        clickControl(fixture.window(), QStringLiteral("CambioEcuacion"));
        // Each click rewrites the same key: 2021, then ekfc, then 2009.
        QCOMPARE(fixture.data.read(QStringLiteral("Velnora.ini")), ini + "\n[renal]\nequation=ekfc\n");
        clickControl(fixture.window(), QStringLiteral("CambioEcuacion"));
        QCOMPARE(fixture.data.read(QStringLiteral("Velnora.ini")), ini + "\n[renal]\nequation=2009\n");
    }
    // A start with 2021 stored stages adults with 2021.
    // (A comment is a line of its own: text after the value is part of it.)
    WindowFixture fixture(true, "[renal]\n; race-free\nequation=2021\n");
    fixture.show();
    RenalCalculator &calc = fixture.window().renal();
    // Read at start-up, the stored 2021 stages adults and names itself in the caption.
    QCOMPARE(calc.adultEquation(), AdultEquation::CkdEpi2021);
    QCOMPARE(fixture.window().control<QLabel>(QStringLiteral("EcuacionFG"))->text(), QStringLiteral("CKD-EPI\n2021"));
    // Anything else stored is the default.
    WindowFixture other(true, "[renal]\nequation=2022\n");
    other.show();
    QCOMPARE(other.window().renal().adultEquation(), AdultEquation::CkdEpi2009);
}

void TestRenalScreens::childStagedWithCkidU25()
{
    // A boy of 10: 1.40 m, creatinine 0.90. CKD-EPI 2009 would
    // say 131 and "1 A1"; CKiD U25 (python3) 59.71, G3a.
    Calculator c;
    c.loadDefaults();
    // Age 10, height 1.40, creatinine 0.90 and ratio 10 × 100 / 100 = 10, A1.
    c.setField(1, 10);
    c.setField(3, 1, 40);
    c.setField(4, 0, 90);
    c.setField(7, 10, 0);
    c.setField(8, 100, 0);
    c.calculate();
    // Under 18 the caption names CKiD U25 instead of the adult equation.
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("CKiD\nU25"));
    QCOMPARE(c.text("S08"), QStringLiteral("59.71"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("3a A1"));
    // 59.71 is below 90, so the low-eGFR alert runs and the child gets the TotMen overlay.
    QVERIFY(c.timer("SST8")->isActive()); // below 90: the low-eGFR alert
    QVERIFY(c.shown("TotMen"));
    // Cystatin C (CKiD U25, python3: 84.24) puts the boy in G2: said over the stage.
    QVERIFY(c.shown("NotaEcuacion"));
    QCOMPARE(c.text("NotaEcuacion"), QStringLiteral("Cystatin C confirmation: G2,\nnot G3a: see Details"));
    // The adult choice changes nothing for the child.
    c.click("CambioEcuacion");
    QCOMPARE(c.text("S08"), QStringLiteral("59.71"));
    QCOMPARE(c.text("EcuacionFG"), QStringLiteral("CKiD\nU25"));
    // Without cystatin C the note says what adults get.
    c.w().Pantalla(Screen::PatientData);
    // Cystatin C 0: the note shows the adult equation currently chosen, 2021 after the click
    // above.
    c.setField(6, 0, 0);
    c.calculate();
    QCOMPARE(c.text("NotaEcuacion"), QStringLiteral("Under 18 years: CKiD U25\nadults: CKD-EPI 2021"));
    c.click("CambioEcuacion");
    // From 2021 two clicks go through EKFC back to 2009.
    c.click("CambioEcuacion"); // round to 2009
    c.w().Pantalla(Screen::PatientData);
    // Cystatin C back to 0.98 brings the cystatin lines back into the report.
    c.setField(6, 0, 98);
    c.calculate();
    // The report keeps CKD-EPI 2009 on its own line (python3: 131.44) and adds the rest.
    c.click("Circle21");
    const QStringList lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    // The report names the equation that staged the child, CKiD U25.
    QCOMPARE(lines.at(2), QStringLiteral("Staging equation: CKiD U25."));
    QCOMPARE(lines.at(27), QStringLiteral("CKD-EPI 2009: 131.44 (mL/min)/1.73 m2."));
    // After the 32 standard lines come the further eGFRs and the confirmation, nine lines for this
    // child.
    QCOMPARE(lines.mid(32), (QStringList{"CKD-EPI 2021: 133.44 (mL/min)/1.73 m2.",
                                         "CKD-EPI 2021 (Creatinine Cystatin): 110.86 (mL/min)/1.73 m2.",
                                         "EKFC (Creatinine): 59.51 (mL/min)/1.73 m2.",
                                         "EKFC (Cystatin C): 88.91 (mL/min)/1.73 m2.",
                                         "EKFC (Creatinine Cystatin C): 74.21 (mL/min)/1.73 m2.",
                                         "CKiD U25 (Creatinine): 59.71 (mL/min)/1.73 m2.",
                                         "CKiD U25 (Cystatin C): 84.24 (mL/min)/1.73 m2.",
                                         "Cystatin C confirmation, CKiD U25 (Cystatin C): 84.24 (mL/min)/1.73 m2, "
                                         "G2 while the staging eGFR is G3a."}));
}

void TestRenalScreens::noCreatinineNoLowEgfrAlert()
{
    Calculator c;
    c.loadDefaults();
    // Creatinine 0 leaves no staging eGFR: no low-eGFR alert and no stage.
    c.setField(4, 0, 0); // creatinine not entered
    c.calculate();
    QCOMPARE(c.text("S08"), QStringLiteral("-.--"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
    QVERIFY(!c.timer("SST8")->isActive());
    QVERIFY(!c.shown("SS8"));
    QVERIFY(!c.shown("SSS8b"));
    // The ratio of 31.03 still alerts and leads into the flowchart.
    QVERIFY(c.timer("SST9")->isActive());
    QVERIFY(c.shown("TotMen"));
    QCOMPARE(c.text("SS8b"), QStringLiteral("-.--"));
    // Without albuminuria nothing is left: no alert, no path.
    c.setField(7, 20, 0);
    c.setField(8, 100, 0);
    c.calculate();
    for (const char *timer : {"SST0", "SST8", "SST9"})
        QVERIFY(!c.timer(timer)->isActive());
    for (const char *overlay : {"TotMen", "TotNoMen", "TotWomen", "AlertScreener"})
        QVERIFY(!c.shown(overlay));
}

void TestRenalScreens::handRatioForgottenOnResets()
{
    // Each reset runs on a fresh Calculator: Circle18 loads the defaults, Circle4 clears all.
    for (const char *reset : {"Circle18", "Circle4"}) {
        Calculator c;
        c.loadDefaults();
        c.calculate();
        c.dragRatio(80);
        QCOMPARE(c.calc().cocienteManual(), 80.0);
        // Either reset, answered yes, forgets the hand ratio and its flag.
        c.answerAndClick(true, QLatin1String(reset));
        QCOMPARE(c.calc().cocienteManual(), 0.0);
        QVERIFY(!c.calc().ratioSetByHand());
        // Urine inputs of 0 now give no ratio instead of the old hand-set one.
        c.loadDefaults();
        c.setField(7, 0, 0);
        c.setField(8, 0, 0);
        c.calculate();
        // The message names the reset that failed.
        QVERIFY2(c.text("S09") == QStringLiteral("-.--"), reset);
        QCOMPARE(c.text("SCKP"), QStringLiteral("-"));
    }
}

void TestRenalScreens::handRatioMarkedInTheReport()
{
    Calculator c;
    c.loadDefaults();
    c.calculate();
    c.dragRatio(80);
    c.click("Circle21");
    QStringList lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(11), QStringLiteral("Urine Creatinine: 0.00 mg/dL."));
    // The hand ratio keeps the leading space of its formatting, hence two spaces, and is marked as
    // set by hand.
    QCOMPARE(lines.at(30), QStringLiteral("Album./Creatinine in Urine:  80.00 mg/g (set by hand)."));
    // Calculated again from the zero urine inputs: still the hand-set ratio.
    c.calculate();
    c.w().language().EnEspanol = true;
    c.click("Circle21");
    lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(30), QString::fromUtf8("Albúmina/Creatinina en Orina:  80.00 mg/g (fijado a mano)."));
    // Measured again: no mark.
    c.loadDefaults();
    c.calculate();
    c.click("Circle21");
    lines = c.platform().clipboard.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(30), QString::fromUtf8("Albúmina/Creatinina en Orina:  31.03 mg/g."));
}

void TestRenalScreens::spanishGroupsFourDigits()
{
    // The Spanish locale is expected to group four digits too: 2000 reads " 2.000,00".
    Calculator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.loadDefaults();
    // 1000 × 100 / 50 = 2000, as in decimalCommaLocale.
    c.setField(7, 1000, 0);
    c.setField(8, 50, 0);
    c.calculate();
    QCOMPARE(c.text("S09"), QStringLiteral(" 2.000,00"));
    QCOMPARE(c.text("SCKP"), QStringLiteral("2 A3")); // read back as 2000
    QVERIFY(c.timer("SST9")->isActive());
    c.w().language().EnEspanol = true;
    c.click("Circle21");
    // The Spanish report uses the same grouped text.
    QVERIFY(c.platform().clipboard.contains(QString::fromUtf8("Albúmina/Creatinina en Orina:  2.000,00 mg/g.")));
}

void TestRenalScreens::formulasPages()
{
    Calculator c;
    c.w().Pantalla(Screen::Results);
    // Circle3 opens the formulas on their first page, page 0, with neither further page shown.
    c.click("Circle3");
    QCOMPARE(c.w().currentScreen(), Screen::Formulas);
    QCOMPARE(c.calc().formulasPage(), 0);
    QVERIFY(!c.shown("PaginaFormulas2"));
    QVERIFY(!c.shown("PaginaFormulas3"));
    // Each click on PaginaFormulas moves one page on, showing only that page's layer.
    c.click("PaginaFormulas");
    QCOMPARE(c.calc().formulasPage(), 1);
    QVERIFY(c.shown("PaginaFormulas2"));
    QVERIFY(!c.shown("PaginaFormulas3"));
    c.click("PaginaFormulas");
    QCOMPARE(c.calc().formulasPage(), 2);
    QVERIFY(!c.shown("PaginaFormulas2"));
    QVERIFY(c.shown("PaginaFormulas3"));
    // After the last page, the first.
    c.click("PaginaFormulas");
    QCOMPARE(c.calc().formulasPage(), 0);
    QVERIFY(!c.shown("PaginaFormulas2"));
    QVERIFY(!c.shown("PaginaFormulas3"));
    // Opened again from the results, the sheet starts on its first page.
    c.click("PaginaFormulas");
    // Circle10 goes back to the results, and reopening starts at page 0 again, even though the
    // sheet was left on page 1.
    c.click("Circle10");
    QCOMPARE(c.w().currentScreen(), Screen::Results);
    c.click("Circle3");
    QCOMPARE(c.calc().formulasPage(), 0);
    QVERIFY(!c.shown("PaginaFormulas2"));
}

// Supplies main, creating the application object the widgets need and running each private slot,
// with init before and cleanup after.
QTEST_MAIN(TestRenalScreens)
#include "tst_renalscreens.moc"
