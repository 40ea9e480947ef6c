// The renal follow-up screen as a person uses it: results added from the
// calculator with the visit's date asked, the slope written over the chart,
// a visit deleted, the series saved and opened again, the questions before
// visits not saved are lost, and the chart's pictures.
//
// The expected eGFR, slope and interval come from tests/renal/reference_values.py
// (print_follow_up_screen): a man of 50, 51 and 52 years with serum
// creatinine 1.00, 1.20 and 1.50 mg/dL (the default patient otherwise) on
// 2024-12-15, 2025-12-15 and 2026-12-15, CKD-EPI 2009: eGFR 87.37, 69.60 and
// 52.77 as shown, the line fitted to them unrounded: slope -17.31 per year,
// 95 % interval -20.79 to -13.84.

#include "windowtest.h"

#include "app/ui/languageswitch.h"
#include "app/ui/screenkit.h"
#include "renal/core/followup.h"
#include "renal/ui/followupscreen.h"
#include "renal/ui/renalcalculator.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

// The date the fake platform reports as today; the date dialog offers it, and the third reference
// visit falls on it, so the last point of the slope is dated the same day as today.
const QDate Today(2026, 12, 15); // the fake platform's clock

// One visit of the series the tests build: the date answered to the date dialog and the only two
// inputs changed from the default patient.
struct Visit
{
    QDate date;
    int age;
    double creatinine;
};

// The reference series, one year apart in date order, with creatinine rising from 1.00 through
// 1.20 to 1.50 as age goes from 50 to 52; the reference gives eGFR 87.37, 69.60 and 52.77 and a
// slope of -17.31 per year.
const Visit ThreeVisits[] = {
    {QDate(2024, 12, 15), 50, 1.00},
    {QDate(2025, 12, 15), 51, 1.20},
    {QDate(2026, 12, 15), 52, 1.50},
};

} // namespace

class TestFollowUpScreen : public WindowTest
{
    Q_OBJECT

private:
    RenalFollowUpScreen &screen() { return window().renalFollowUp(); }
    // The visit table, found by its object name, with one row per visit in the series.
    QTableWidget *list() { return window().control<QTableWidget>(QStringLiteral("ListaVisitas")); }

    // The default patient with this age and creatinine, calculated on the
    // results screen.
    void calculate(int age, double creatinine)
    {
        // Each call starts from the default patient, so between visits only age (field 1) and
        // creatinine (field 4) differ.
        renal::RenalModel &model = window().renal().model();
        model.reset(true);
        model.setField(1, age);
        model.setField(4, creatinine);
        // The calculation is run from the patient data screen. The check that it ends on the
        // results screen makes sure the add button clicked next is the one on that screen.
        window().Pantalla(Screen::PatientData);
        clickControl(window(), QStringLiteral("Circle20"));
        QCOMPARE(window().currentScreen(), Screen::Results);
    }

    // Adds the visits through the results screen, each date answered.
    void addVisits()
    {
        for (const Visit &visit : ThreeVisits) {
            calculate(visit.age, visit.creatinine);
            // The answer is queued before the click because the click asks for the date at once.
            // Each click uses one queued answer and adds one visit.
            platform().dateAnswers.append(visit.date);
            clickControl(window(), QStringLiteral("Circle119"));
        }
        // Three results on three dates: the series holds all of them and the window has moved to
        // the follow-up screen.
        QCOMPARE(screen().series().visitCount(), 3);
        QCOMPARE(window().currentScreen(), Screen::RenalFollowUp);
    }

    // The text of every cell of row n, in column order: date, age, eGFR, G stage, ratio and A
    // stage, as the expected lists give them.
    QStringList row(int n)
    {
        QStringList cells;
        for (int column = 0; column < list()->columnCount(); ++column)
            cells << list()->item(n, column)->text();
        return cells;
    }

private slots:
    // Any warning logged during a test fails it, so a stray Qt warning from the screen counts as a
    // failure.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void openedSeriesTakesTheEquationInForce_data();
    void openedSeriesTakesTheEquationInForce();

    void addTheResultOnTheDateGiven_data();
    void addTheResultOnTheDateGiven();
    void threeVisitsGiveTheSlope_data();
    void threeVisitsGiveTheSlope();
    void deleteAsksFirst();
    void saveAndOpenAgain();
    void leavingWithVisitsNotSavedAsks();
    void quittingWithVisitsNotSavedAsks_data();
    void quittingWithVisitsNotSavedAsks();
    void chartPictures();
    void theGuideOpensTheScreen();
};

// Three ways of answering the date dialog. With no answer scripted, the fake platform takes the
// offered date. The second row gives another date. The third gives an empty optional, which
// cancels and adds nothing.
void TestFollowUpScreen::addTheResultOnTheDateGiven_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<std::optional<QDate>>("answer");
    QTest::addColumn<int>("visits");
    QTest::addColumn<QDate>("date");

    QTest::newRow("today offered and taken") << false << std::optional<QDate>() << 1 << Today;
    QTest::newRow("another day") << true << std::optional<QDate>(QDate(2025, 6, 1)) << 1 << QDate(2025, 6, 1);
    QTest::newRow("cancelled") << true << std::optional<QDate>() << 0 << QDate();
}

void TestFollowUpScreen::addTheResultOnTheDateGiven()
{
    QFETCH(bool, scripted);
    QFETCH(std::optional<QDate>, answer);
    QFETCH(int, visits);
    QFETCH(QDate, date);

    start();
    calculate(35, 1.45);
    // Unscripted rows leave the answer queue empty, so the offered date, today, is the one used.
    if (scripted)
        platform().dateAnswers.append(answer);
    clickControl(window(), QStringLiteral("Circle119"));

    // Whatever the answer, the question is asked exactly once and the date it offers is today.
    QCOMPARE(platform().dateQuestions, QStringList{QStringLiteral("Date of the visit:")});
    QCOMPARE(platform().offeredDates, QList<QDate>{Today});
    QCOMPARE(screen().series().visitCount(), visits);
    // A cancelled date keeps the window on the results screen; an added visit moves it to the
    // follow-up screen.
    QCOMPARE(window().currentScreen(), visits ? Screen::RenalFollowUp : Screen::Results);
    if (!visits)
        return;
    // The calculation's inputs: the default patient.
    const renal::FollowUpVisit &visit = screen().series().visits().front();
    // The visit stores the calculation's inputs rather than its result: age and creatinine as set,
    // plus the default patient's sex, cystatin C, albuminuria, urine creatinine and height.
    QCOMPARE(visit.date, date);
    QCOMPARE(visit.age.value_or(-1), 35.0);
    QCOMPARE(visit.sex, renal::Sex::Male);
    QCOMPARE(visit.creatinine, 1.45);
    QCOMPARE(visit.cystatinC, 0.98);
    QCOMPARE(visit.albuminuria, 45.0);
    QCOMPARE(visit.urineCreatinine, 145.0);
    QCOMPARE(visit.height, 1.75);
    // CKD-EPI 2009 of the default man: 61.95 (defaultpatient.h), G2; ratio
    // 45 mg/L over 1.45 g/L = 31.03 mg/g, A2.
    QCOMPARE(row(0), (QStringList{date.toString(Qt::ISODate), "35", "61.95", "G2", "31.03", "A2"}));
    // A new visit marks the series as unsaved, and that state is what triggers the leave and exit
    // questions tested below.
    QVERIFY(screen().hasUnsavedChanges());
}

// The same series checked in each language. Spanish uses decimal commas and its own wording on the
// slope line, while dates stay in ISO form in both.
void TestFollowUpScreen::threeVisitsGiveTheSlope_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QStringList>("last");

    QTest::newRow("English") << false
                             << "Slope -17.31 mL/min/1.73 m² per year (95 % CI -20.79 to -13.84): rapid"
                             << QStringList{"2026-12-15", "52", "52.77", "G3a", "31.03", "A2"};
    QTest::newRow("Spanish") << true
                             << "Pendiente -17,31 mL/min/1,73 m² al año (IC 95 % -20,79 a -13,84): muy rápida"
                             << QStringList{"2026-12-15", "52", "52,77", "G3a", "31,03", "A2"};
}

void TestFollowUpScreen::threeVisitsGiveTheSlope()
{
    QFETCH(bool, spanish);
    QFETCH(QString, slope);
    QFETCH(QStringList, last);

    start();
    // The language is switched on the About screen before any visit is added, so every row and the
    // heading come out in Spanish.
    if (spanish) {
        window().Pantalla(Screen::About);
        clickControl(window(), QStringLiteral("Circle107"));
    }
    addVisits();
    // The heading holds the slope and its interval on the first line and the stage drift on the
    // second.
    const QStringList lines = screen().heading().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), slope);
    // G2 to G3a with a fall of (87.37 - 52.77) / 87.37 = 39.60 %: a certain drift.
    QVERIFY2(lines.size() >= 2 && lines[1].contains(spanish ? QStringLiteral("39,60") : QStringLiteral("39.60")),
             qPrintable(lines.join(QLatin1Char('|'))));
    // Only the first four columns of the earlier rows are compared; the ratio columns come from
    // the default patient's unchanged 31.03 and A2, which the last row checks.
    QCOMPARE(list()->rowCount(), 3);
    QCOMPARE(row(0).mid(0, 4), (QStringList{"2024-12-15", "50", spanish ? "87,37" : "87.37", "G2"}));
    QCOMPARE(row(1).mid(0, 4), (QStringList{"2025-12-15", "51", spanish ? "69,60" : "69.60", "G2"}));
    QCOMPARE(row(2), last);
    // A screen reader reads the same words on the chart.
    QVERIFY(window().control(QStringLiteral("GraficoSeguimiento"))->accessibleDescription().startsWith(slope));
}

void TestFollowUpScreen::deleteAsksFirst()
{
    start();
    addVisits();

    // Nothing selected: a notice, nothing asked.
    screen().selectVisit(-1);
    clickControl(window(), QStringLiteral("Circle126"));
    QCOMPARE(platform().notices, QStringList{QStringLiteral("Select a visit in the list first.")});
    QVERIFY(platform().questions.isEmpty());

    // Row 2 is the third visit. A no answer asks the question but leaves all three visits in
    // place.
    screen().selectVisit(2);
    platform().answers = {false};
    clickControl(window(), QStringLiteral("Circle126"));
    QCOMPARE(platform().questions, QStringList{QStringLiteral("Delete the visit of 2026-12-15?")});
    QCOMPARE(screen().series().visitCount(), 3);

    // A yes deletes the visit. Row 1 is then the 2025 visit, and with two eGFR days left, below
    // the three needed, the heading reports that there is no slope.
    platform().answers = {true};
    clickControl(window(), QStringLiteral("Circle126"));
    QCOMPARE(screen().series().visitCount(), 2);
    QCOMPARE(list()->rowCount(), 2);
    QCOMPARE(row(1).first(), QStringLiteral("2025-12-15"));
    QCOMPARE(screen().heading().split(QLatin1Char('\n')).first(),
             QStringLiteral("no slope: too few visits (2 days with an eGFR, at least 3 needed)"));
}

void TestFollowUpScreen::saveAndOpenAgain()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file sits in a temporary folder that is removed when the test ends.
    const QString path = folder.filePath(QStringLiteral("follow-up.csv"));
    start();
    addVisits();
    auto *id = window().control<QLineEdit>(QStringLiteral("PacienteSeguimiento"));
    id->setFocus();
    // Typing into the field sets the series' patient id, which is then written at the start of
    // every row of the file.
    QTest::keyClicks(id, QStringLiteral("P-17"));
    QCOMPARE(screen().series().patientId(), QStringLiteral("P-17"));

    // The next save dialog returns this path. Its caption must warn that the file holds health
    // data, and a successful save clears the unsaved state.
    platform().saveNames = {path};
    clickControl(window(), QStringLiteral("Circle125"));
    QVERIFY(platform().notices.isEmpty());
    QVERIFY2(platform().fileCaptions.last().contains(QStringLiteral("health data")),
             qPrintable(platform().fileCaptions.last()));
    QVERIFY(!screen().hasUnsavedChanges());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text is split on either line ending so the check does not depend on how the file ends
    // its lines; empty trailing lines are dropped.
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // Each row repeats the id, leaves birth_date empty, writes sex as M, gives measures with two
    // decimals and afro as 0.
    QCOMPARE(lines, (QStringList{
                        "id,date,age,birth_date,sex,creatinine,cystatin_c,albuminuria,urine_creatinine,height,afro",
                        "P-17,2024-12-15,50,,M,1.00,0.98,45.00,145.00,1.75,0",
                        "P-17,2025-12-15,51,,M,1.20,0.98,45.00,145.00,1.75,0",
                        "P-17,2026-12-15,52,,M,1.50,0.98,45.00,145.00,1.75,0",
                    }));

    // Saved: the menu closes the series without a question.
    clickControl(window(), QStringLiteral("Circle121"));
    // No question is asked, and on the way to the main menu the series and the id field are
    // emptied.
    QVERIFY(platform().questions.isEmpty());
    QCOMPARE(window().currentScreen(), Screen::MainMenu);
    QCOMPARE(screen().series().visitCount(), 0);
    QCOMPARE(id->text(), QString());

    // Loading the saved file restores the three visits, the id, the file path and the saved state.
    // The same slope comes out of the loaded values as out of the calculated ones.
    screen().open(Screen::FollowUp);
    platform().openNames = {path};
    clickControl(window(), QStringLiteral("Circle124"));
    QVERIFY(platform().notices.isEmpty());
    QCOMPARE(screen().series().visitCount(), 3);
    QCOMPARE(id->text(), QStringLiteral("P-17"));
    QCOMPARE(screen().filePath(), path);
    QVERIFY(!screen().hasUnsavedChanges());
    QCOMPARE(screen().heading().split(QLatin1Char('\n')).first(),
             QStringLiteral("Slope -17.31 mL/min/1.73 m² per year (95 % CI -20.79 to -13.84): rapid"));

    // A file that is not a series: a notice, the series kept.
    QFile other(folder.filePath(QStringLiteral("other.csv")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("name,colour\nx,y\n");
    other.close();
    platform().openNames = {other.fileName()};
    clickControl(window(), QStringLiteral("Circle124"));
    // Exactly one notice is given, starting with the fixed text and followed by the reason.
    QCOMPARE(platform().notices.size(), 1);
    QVERIFY(platform().notices.first().startsWith(QStringLiteral("The follow-up file could not be opened: ")));
    QCOMPARE(screen().series().visitCount(), 3);
}

void TestFollowUpScreen::leavingWithVisitsNotSavedAsks()
{
    start();
    calculate(35, 1.45);
    // One visit is added with today's date, so the series has something unsaved.
    clickControl(window(), QStringLiteral("Circle119"));

    const QString question =
        QStringLiteral("The follow-up has visits that are not saved. Leave it and discard them?");
    // A no answer to the leave question keeps the follow-up screen and its visit.
    platform().answers = {false};
    clickControl(window(), QStringLiteral("Circle121"));
    QCOMPARE(platform().questions, QStringList{question});
    QCOMPARE(window().currentScreen(), Screen::RenalFollowUp);
    QCOMPARE(screen().series().visitCount(), 1);

    // Back to the calculator keeps the series open for the next result.
    clickControl(window(), QStringLiteral("Circle122"));
    QCOMPARE(window().currentScreen(), Screen::Results);
    // Going back to the results screen asks nothing, and the next add joins the same series, which
    // then has two visits.
    QCOMPARE(platform().questions.size(), 1);
    clickControl(window(), QStringLiteral("Circle119"));
    QCOMPARE(screen().series().visitCount(), 2);

    // A yes discards both visits: a second question is asked, the window goes to the main menu,
    // the series is empty and nothing is left unsaved.
    platform().answers = {true};
    clickControl(window(), QStringLiteral("Circle121"));
    QCOMPARE(platform().questions.size(), 2);
    QCOMPARE(window().currentScreen(), Screen::MainMenu);
    QCOMPARE(screen().series().visitCount(), 0);
    QVERIFY(!screen().hasUnsavedChanges());
}

void TestFollowUpScreen::quittingWithVisitsNotSavedAsks_data()
{
    QTest::addColumn<bool>("byWindow"); // closing the window, or the exit button
    QTest::addColumn<bool>("answer");

    // Each way of quitting is paired with each answer to the question.
    QTest::newRow("exit button, stay") << false << false;
    QTest::newRow("exit button, quit") << false << true;
    QTest::newRow("window closed, stay") << true << false;
    QTest::newRow("window closed, quit") << true << true;
}

void TestFollowUpScreen::quittingWithVisitsNotSavedAsks()
{
    QFETCH(bool, byWindow);
    QFETCH(bool, answer);

    start();
    calculate(35, 1.45);
    clickControl(window(), QStringLiteral("Circle119"));
    platform().answers = {answer};
    // QWidget::close returns whether the window accepted closing, and here that follows the
    // answer. The exit button sets the fake platform's exit code instead.
    if (byWindow)
        QCOMPARE(window().close(), answer);
    else
        clickControl(window(), QStringLiteral("Circle123"));
    QCOMPARE(platform().questions,
             QStringList{QStringLiteral(
                 "The follow-up has visits that are not saved. Exit the program without saving them?")});
    if (!byWindow)
        QCOMPARE(platform().exitCode.value_or(-1), answer ? 0 : -1);
    // Staying keeps the unsaved visit in the series.
    if (!answer)
        QCOMPARE(screen().series().visitCount(), 1);
}

void TestFollowUpScreen::chartPictures()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    start();
    addVisits();

    const QString png = folder.filePath(QStringLiteral("chart.png"));
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    // Two names are queued for two save clicks and used in order, the PNG first and then the SVG;
    // the format follows each name's extension.
    platform().saveNames = {png, svg};
    clickControl(window(), QStringLiteral("Circle128"));
    clickControl(window(), QStringLiteral("Circle128"));
    QVERIFY(platform().notices.isEmpty());

    QImage picture(png);
    // The PNG has the screen's fixed picture size. The SVG carries the slope -17.31 and the
    // interval's lower bound -20.79 as text.
    QCOMPARE(picture.size(), QSize(RenalFollowUpScreen::PictureWidth, RenalFollowUpScreen::PictureHeight));
    QFile drawing(svg);
    QVERIFY(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("-17.31"));
    QVERIFY(text.contains("-20.79"));

    // A name without an extension is saved as PNG.
    platform().saveNames = {folder.filePath(QStringLiteral("chart"))};
    clickControl(window(), QStringLiteral("Circle128"));
    // The picture is found under the given name with .png added.
    QVERIFY(!QImage(folder.filePath(QStringLiteral("chart.png"))).isNull());

    // The same picture on the clipboard.
    clickControl(window(), QStringLiteral("Circle127"));
    QCOMPARE(QImage::fromData(platform().clipboardPicture, "PNG").size(), picture.size());
}

void TestFollowUpScreen::theGuideOpensTheScreen()
{
    start();
    // The follow-up guide screen comes first. Its button opens the renal follow-up screen with an
    // empty series and the no-visits heading.
    window().Pantalla(Screen::FollowUp);
    clickControl(window(), QStringLiteral("Circle120"));
    QCOMPARE(window().currentScreen(), Screen::RenalFollowUp);
    QCOMPARE(screen().heading(),
             QStringLiteral("No visits yet: add a result from the calculator or open a file."));
    // Back returns to the guide.
    clickControl(window(), QStringLiteral("Circle122"));
    QCOMPARE(window().currentScreen(), Screen::FollowUp);
}

// A series opened from a file, with no calculation added, takes the
// calculator's equation in force (here the user's setting; the lock over it
// is tested with the model in tst_equationinforce) and names it on the screen.
void TestFollowUpScreen::openedSeriesTakesTheEquationInForce_data()
{
    // Each row holds the settings text passed to start, the equation expected in the opened
    // series' result and the name expected in the heading. An empty text leaves the default
    // setting.
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("equation");
    QTest::addColumn<QString>("name");
    QTest::newRow("the default") << QByteArray() << int(renal::StagingEquation::CkdEpi2009)
                                 << "CKD-EPI 2009";
    QTest::newRow("user 2021") << QByteArray("[renal]\nequation=2021\n")
                               << int(renal::StagingEquation::CkdEpi2021) << "CKD-EPI 2021";
    QTest::newRow("user ekfc") << QByteArray("[renal]\nequation=ekfc\n")
                               << int(renal::StagingEquation::Ekfc) << "EKFC";
}

void TestFollowUpScreen::openedSeriesTakesTheEquationInForce()
{
    QFETCH(QByteArray, user);
    QFETCH(int, equation);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("series.csv"));
    QFile series(path);
    QVERIFY(series.open(QIODevice::WriteOnly));
    // Three visits two years apart, with only age and creatinine given and every other measure 0.
    // No calculation is added, so the equation can only come from the settings.
    series.write("id,date,age,birth_date,sex,creatinine,cystatin_c,albuminuria,urine_creatinine,height,afro\n"
                 "P,2020-01-01,50,,M,1.00,0,0,0,0,0\n"
                 "P,2022-01-01,52,,M,1.20,0,0,0,0,0\n"
                 "P,2024-01-01,54,,M,1.50,0,0,0,0,0\n");
    series.close();
    start(user);
    screen().open(Screen::FollowUp);
    platform().openNames = {path};
    clickControl(window(), QStringLiteral("Circle124"));
    QCOMPARE(screen().series().visitCount(), 3);
    // The result's equation is an optional and must be set once the file is opened.
    QVERIFY(screen().series().result().equation);
    QCOMPARE(int(*screen().series().result().equation), equation);
    QVERIFY2(screen().heading().contains(name), qPrintable(screen().heading()));
}

QTEST_MAIN(TestFollowUpScreen)
#include "tst_followupscreen.moc"
