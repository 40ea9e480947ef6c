// The genetics screen and its links with the organ map, clicked as a
// physician would.

#include "windowtest.h"

#include "app/ui/screenkit.h"
#include "genetics/ui/geneticsscreen.h"
#include "guides/ui/clinicalguides.h"
#include "guides/ui/textpage.h"
#include "guides/ui/organscreen.h"
#include "renal/ui/renalcalculator.h"

#include <QEvent>
#include <QRegularExpression>
#include <QTest>

namespace {

bool shown(TVELNORA &w, const QString &name)
{
    QWidget *c = w.control(name);
    return c && !c->isHidden();
}

// '-' hidden, 'C' carrier (filled), 'P' possible carrier (outline only).
QChar marker(TVELNORA &w, const QString &name)
{
    auto *shape = w.control<Shape>(name);
    if (!shape || shape->isHidden())
        return QLatin1Char('-');
    return shape->fill().isValid() ? QLatin1Char('C') : QLatin1Char('P');
}

QString markers(TVELNORA &w, const QStringList &names)
{
    QString s;
    for (const QString &name : names)
        s += marker(w, name);
    return s;
}

const QStringList kSiblingMarkers = {"fab23", "fab24", "fab25", "fab26"};
const QStringList kChildMarkers = {"fab31", "fab32", "fab33", "fab34", "fab35"};

QStringList memberPictureNames()
{
    QStringList names = {"gmyo", "gfyo", "gmpar", "gfpar", "hijos"};
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("gmh%1").arg(i) << QStringLiteral("gfh%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("gmhj%1").arg(i) << QStringLiteral("gfhj%1").arg(i);
    return names;
}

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
    return shownPictures(w).join(QLatin1Char(' ')) + QStringLiteral(" | ") +
           markers(w, {"fab11", "fab12", "fab21", "fabx2"}) + QLatin1Char(' ') + markers(w, kSiblingMarkers) +
           QLatin1Char(' ') + markers(w, kChildMarkers);
}

void clicks(TVELNORA &w, const QStringList &names)
{
    for (const QString &name : names)
        clickControl(w, name);
}

// The markers only (parents and partner, siblings, children), without the pictures.
QString marks(TVELNORA &w)
{
    return chart(w).section(QStringLiteral(" | "), 1);
}

QString patientSex(TVELNORA &w)
{
    return w.renal().patientSex();
}

// Records the colours the caveat label takes.
class ColourWatcher : public QObject
{
public:
    explicit ColourWatcher(QWidget *label) : m_label(label) { label->installEventFilter(this); }
    QList<QColor> colours;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            colours << m_label->palette().color(QPalette::WindowText);
        return false;
    }

private:
    QWidget *m_label;
};

} // namespace

class TestGeneticsScreen : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void firstShowDrawsOnlyThePatient();
    void controlsSitAtTheirPlaces();
    void buildingTheFamily();
    void markingAMalePatientsFamily();
    void fatherOfAMalePatient_data();
    void fatherOfAMalePatient();
    void femalePatientAndHerPartner();
    void clickOnASiblingOrChildChangesNothing();
    void entryFlashEndsInLightBlue();
    void clearAll_data();
    void clearAll();
    void changeOfSex_data();
    void changeOfSex();
    void changeOfSexWithAnOrganMarkedConfirmsTheNewPatient();
    void organTogglesBeforeTheFirstSweepLeaveTheChartAlone();
    void organMarksDriveThePatient();
    void organMapHomeWithNoOrganKeepsTheChart();
    void geneticInformationPage_data();
    void geneticInformationPage();
    void geneticInformationPageAndBack();

private:
    enum class Patient { Male, Female };
    // Starts the window with a cleared chart for a patient of the given sex
    // (as the data-entry screen's sex toggle sets it), shows the screen and
    // clicks the given controls there (on the genetics screen: the family).
    // False when the patient or the screen is not as asked or a click found
    // no control.
    bool startChart(Patient patient, const QStringList &family = {}, Screen screen = Screen::Genetics);
};

bool TestGeneticsScreen::startChart(Patient patient, const QStringList &family, Screen screen)
{
    TVELNORA &w = start();
    if (patient == Patient::Female)
        w.renal().SEXClick(); // the sex toggle clears the chart itself
    else
        w.genetics().LimpiaFabryGen();
    w.Pantalla(screen);
    const QString sex = patient == Patient::Male ? QStringLiteral("M") : QStringLiteral("F");
    const bool ready = patientSex(w) == sex && w.currentScreen() == screen;
    clicks(w, family);
    return ready && !QTest::currentTestFailed();
}

void TestGeneticsScreen::firstShowDrawsOnlyThePatient()
{
    TVELNORA &w = start();
    const QString patient = patientSex(w) == QLatin1String("M") ? QStringLiteral("gmyo") : QStringLiteral("gfyo");
    QCOMPARE(shownPictures(w), QStringList{patient});
    QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
    QVERIFY(shown(w, QStringLiteral("AlertGen")));
}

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
    auto *mark = w.control<Shape>(QStringLiteral("fab12"));
    QCOMPARE(mark->outlineColor(), Palette::brown());
    auto *alert = w.control<TextLabel>(QStringLiteral("AlertGen"));
    QCOMPARE(alert->text(), QStringLiteral("NOT INDICATED FOR GENETIC COUNSELING"));
    QCOMPARE(alert->palette().color(QPalette::WindowText), GeneticsScreen::alertColor());
    QCOMPARE(alert->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    for (const char *name : {"fab11", "fab12", "fab21", "fabx2", "fab23", "fab35"})
        QCOMPARE(w.control<Shape>(QLatin1String(name))->fill(), Palette::crimson());
}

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

void TestGeneticsScreen::markingAMalePatientsFamily()
{
    QVERIFY(startChart(Patient::Male, {"Circle83", "Circle85", "Circle84", "Circle86"}));
    TVELNORA &w = window();

    clickControl(w, QStringLiteral("Circle90")); // mother
    QCOMPARE(marks(w), QStringLiteral("-CP- PP-- -----"));
    clickControl(w, QStringLiteral("gmyo")); // confirm the patient on his picture
    QCOMPARE(marks(w), QStringLiteral("-CC- PP-- -C---"));
    clickControl(w, QStringLiteral("Circle89")); // his father cannot be the source: a notice only
    QCOMPARE(marks(w), QStringLiteral("-CC- PP-- -C---"));
    QCOMPARE(platform().notices.size(), 1);
    clickControl(w, QStringLiteral("Circle117")); // withdraw on the "Patient" arrow
    QCOMPARE(marks(w), QStringLiteral("-CP- PP-- -----"));
    clickControl(w, QStringLiteral("gfpar")); // his partner
    QCOMPARE(marks(w), QStringLiteral("-CPC PP-- PP---"));
    clickControl(w, QStringLiteral("Circle90")); // mother unmarked
    QCOMPARE(marks(w), QStringLiteral("---C ---- PP---"));
}

void TestGeneticsScreen::fatherOfAMalePatient_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("notice");
    QTest::newRow("English") << false
                             << "A father does not pass his X chromosome to his sons: he cannot be the source "
                                "of a male patient's variant.";
    QTest::newRow("Spanish") << true
                             << QString::fromUtf8("Un padre no transmite su cromosoma X a sus hijos varones: no "
                                                  "puede ser el origen de la variante de un paciente varón.");
}

// A father gives his sons his Y chromosome: marking a male patient's father
// marks nobody and says why, in the current language.
void TestGeneticsScreen::fatherOfAMalePatient()
{
    QFETCH(bool, spanish);
    QVERIFY(startChart(Patient::Male, {"Circle83", "Circle85", "Circle86"}));
    TVELNORA &w = window();
    w.language().EnEspanol = spanish;
    for (const QStringList &before : {QStringList{}, QStringList{"Circle90", "gmyo"}}) {
        clicks(w, before);
        const QString chartBefore = chart(w);
        platform().notices.clear();
        clickControl(w, QStringLiteral("Circle89"));
        QCOMPARE(chart(w), chartBefore);
        QCOMPARE(platform().notices.size(), 1);
        QTEST(platform().notices.at(0), "notice");
        QVERIFY(platform().questions.isEmpty());
    }
    // The sister is no obligate carrier: only her mother's line applies.
    QCOMPARE(marks(w), QStringLiteral("-CC- PP-- C----"));

    // A female patient's father is marked as before, without a notice.
    platform().answers = {true};
    clickControl(w, QStringLiteral("Circle92"));
    platform().notices.clear();
    clickControl(w, QStringLiteral("Circle89"));
    QCOMPARE(marks(w), QStringLiteral("C-C- ---- -----"));
    QVERIFY(platform().notices.isEmpty());
}

void TestGeneticsScreen::femalePatientAndHerPartner()
{
    QVERIFY(startChart(Patient::Female));
    TVELNORA &w = window();
    QCOMPARE(shownPictures(w), QStringList{"gfyo"});

    clicks(w, {"Circle84", "Circle86", "Circle85"});
    QCOMPARE(shownPictures(w), (QStringList{"gfyo", "gmpar", "hijos", "gfh1", "gmhj1", "gfhj2"}));
    clickControl(w, QStringLiteral("gfyo")); // confirmed: either parent may have passed it on
    QCOMPARE(marks(w), QStringLiteral("PPC- P--- PP---"));
    clickControl(w, QStringLiteral("gmpar"));
    QCOMPARE(marks(w), QStringLiteral("PPCC P--- PC---"));
    clickControl(w, QStringLiteral("gfyo")); // withdrawn: her parents are no longer at risk
    QCOMPARE(marks(w), QStringLiteral("---C ---- -C---"));
    clickControl(w, QStringLiteral("Circle89")); // her father carries it: she and her sister do
    QCOMPARE(marks(w), QStringLiteral("C-CC C--- PC---"));
    clickControl(w, QStringLiteral("gfyo")); // withdrawing never unmarks the father set by hand
    QCOMPARE(marks(w), QStringLiteral("C-CC C--- PC---"));
    clickControl(w, QStringLiteral("Circle89"));
    QCOMPARE(marks(w), QStringLiteral("---C ---- -C---"));
    clickControl(w, QStringLiteral("gfyo"));
    clickControl(w, QStringLiteral("Circle90")); // her mother carries it: every child of hers may
    QCOMPARE(marks(w), QStringLiteral("-CCC P--- PC---"));
    QVERIFY(platform().notices.isEmpty());
}

void TestGeneticsScreen::clickOnASiblingOrChildChangesNothing()
{
    QVERIFY(startChart(Patient::Male,
                       {"Circle83", "Circle85", "Circle86", "Circle84", "Circle89", "Circle90", "gmyo", "gfpar"}));
    TVELNORA &w = window();
    const QString before = chart(w);
    clicks(w, {"gmh1", "gfh2", "gfhj1", "gmhj2"});
    QCOMPARE(chart(w), before);
}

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
    QCOMPARE(watcher.colours, (QList<QColor>{black, blue, black, blue, black, blue, black, blue}));
    QCOMPARE(platform().sleptMs - sleptBefore, 3 * (400 + 100) + 800);
    QVERIFY(shown(w, QStringLiteral("AlertGen")));
}

void TestGeneticsScreen::clearAll_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("genetics, yes") << Screen::Genetics << "Circle91" << true;
    QTest::newRow("genetics, no") << Screen::Genetics << "Circle91" << false;
    QTest::newRow("organ map, yes") << Screen::OrganCheckList << "Circle94" << true;
    QTest::newRow("organ map, no") << Screen::OrganCheckList << "Circle94" << false;
}

void TestGeneticsScreen::clearAll()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(bool, answer);
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86", "Circle90"}));
    TVELNORA &w = window();
    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle52")); // first visit, sweep
    clicks(w, {"Circle8", "Circle30"});
    const QString before = chart(w);
    QVERIFY(shown(w, QStringLiteral("OJO")));

    w.Pantalla(screen);
    platform().answers = {answer};
    clickControl(w, button);
    QCOMPARE(platform().questions, QStringList{"Clear all?"});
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

void TestGeneticsScreen::changeOfSex_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::newRow("genetics, yes") << Screen::Genetics << "Circle92" << true << "Change Sex and clear Genealogy Map?";
    QTest::newRow("genetics, no") << Screen::Genetics << "Circle92" << false << "Change Sex and clear Genealogy Map?";
    QTest::newRow("organ map, yes") << Screen::OrganCheckList << "Circle93" << true << "Change Sex?";
    QTest::newRow("organ map, no") << Screen::OrganCheckList << "Circle93" << false << "Change Sex?";
}

void TestGeneticsScreen::changeOfSex()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(bool, answer);
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle84", "Circle90"}));
    TVELNORA &w = window();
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

void TestGeneticsScreen::changeOfSexWithAnOrganMarkedConfirmsTheNewPatient()
{
    QVERIFY(startChart(Patient::Male, {"Circle52", "Circle23"}, Screen::MainMenu)); // sweep, then the heart
    TVELNORA &w = window();
    QCOMPARE(markers(w, {"fab11", "fab12", "fab21"}), QStringLiteral("-CC"));

    platform().answers = {true};
    clickControl(w, QStringLiteral("Circle93"));
    QCOMPARE(patientSex(w), QStringLiteral("F"));
    QCOMPARE(shownPictures(w), QStringList{"gfyo"});
    QCOMPARE(markers(w, {"fab11", "fab12", "fab21"}), QStringLiteral("PPC"));
    QVERIFY(shown(w, QStringLiteral("CORAZON")));
}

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

void TestGeneticsScreen::organMarksDriveThePatient()
{
    QVERIFY(startChart(Patient::Male, {"Circle83", "Circle85", "Circle84", "Circle86", "gfpar"}));
    TVELNORA &w = window();
    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle52"));
    QVERIFY(w.organs().marks().linked());

    clickControl(w, QStringLiteral("Circle19")); // brain: the male patient is confirmed with his mother
    QCOMPARE(marks(w), QStringLiteral("-CCC PP-- PC---"));
    clickControl(w, QStringLiteral("Circle29"));
    QCOMPARE(marks(w), QStringLiteral("-CCC PP-- PC---"));
    clickControl(w, QStringLiteral("Circle19"));
    QCOMPARE(marks(w), QStringLiteral("-CCC PP-- PC---"));

    const QStringList family = shownPictures(w);
    clickControl(w, QStringLiteral("Circle29")); // the last organ unmarked: only his confirmation goes
    QCOMPARE(shownPictures(w), family);
    QCOMPARE(marks(w), QStringLiteral("-CPC PP-- PP---"));
    clickControl(w, QStringLiteral("Circle32")); // home with nothing marked
    QCOMPARE(shownPictures(w), family);
    QCOMPARE(marks(w), QStringLiteral("-CPC PP-- PP---"));

    // Only the clear-all question removes the family.
    w.Pantalla(Screen::Genetics);
    platform().answers = {true};
    clickControl(w, QStringLiteral("Circle91"));
    QCOMPARE(shownPictures(w), QStringList{"gmyo"});
    QCOMPARE(marks(w), QStringLiteral("---- ---- -----"));
}

void TestGeneticsScreen::organMapHomeWithNoOrganKeepsTheChart()
{
    QVERIFY(startChart(Patient::Female, {"Circle52", "Circle32"}, Screen::MainMenu)); // sweep, then home
    TVELNORA &w = window();
    w.Pantalla(Screen::Genetics);
    clicks(w, {"Circle85", "Circle84", "Circle90", "gfyo"});
    const QString before = chart(w);
    QCOMPARE(before, QStringLiteral("gfyo gmpar hijos gfh1 gmhj1 | -CC- P--- P----"));

    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle52")); // no sweep now
    clickControl(w, QStringLiteral("Circle32"));
    QCOMPARE(w.currentScreen(), Screen::MainMenu);
    QCOMPARE(chart(w), before);

    // An organ confirms her; unticking it withdraws that confirmation and
    // leaves her as her carrier mother's possible carrier daughter.
    w.Pantalla(Screen::Genetics);
    clickControl(w, QStringLiteral("gfyo")); // withdrawn by hand first
    QCOMPARE(marks(w), QStringLiteral("-CP- P--- -----"));
    w.Pantalla(Screen::MainMenu);
    clicks(w, {"Circle52", "Circle26"});
    QCOMPARE(marks(w), QStringLiteral("-CC- P--- P----"));
    clicks(w, {"Circle26", "Circle32"});
    QCOMPARE(chart(w), QStringLiteral("gfyo gmpar hijos gfh1 gmhj1 | -CP- P--- -----"));
}

void TestGeneticsScreen::geneticInformationPage_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("bodySize");
    QTest::newRow("English") << false << "GENETIC INFORMATION" << 13.0;
    QTest::newRow("Spanish") << true << QString::fromUtf8("INFORMACIÓN GENÉTICA") << 12.0;
}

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

void TestGeneticsScreen::geneticInformationPageAndBack()
{
    QVERIFY(startChart(Patient::Male, {"Circle85", "Circle86", "Circle90"}));
    TVELNORA &w = window();
    const QString before = chart(w);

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
