// What a screen reader learns of the screens, read through QAccessible as an
// assistive technology reads it: the names, roles, states, values and
// descriptions of the data entry (M01), the results (M02), the family chart
// (M14) and a few more, in English and in Spanish.
//
// The patient is the calculator's default one (male, 35 years, serum
// creatinine 1.45 mg/dL, albuminuria 45 mg/L, urine creatinine 145 mg/dL):
// CKD-EPI 2009 eGFR 61.95 and albumin/creatinine ratio 31.03 mg/g
// (tests/renal/reference_values.py), so stage G2 A2, which the KDIGO 2012
// heat map colours yellow, "moderately increased risk"; both screening alerts
// are raised (eGFR below 90, ratio above 30).

#include "windowtest.h"

#include "app/ui/languageswitch.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QRegularExpression>
#include <QTest>

class TestAccessibility : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void treeIsReadInTheLanguage_data();
    void treeIsReadInTheLanguage();
    void togglesSayWhetherTheyAreOn_data();
    void togglesSayWhetherTheyAreOn();
    void ratioSliderIsReadInMgPerG();
    void mapSaysThePatientsCell();
};

namespace {

// A member of the chart, a value and so on: no check box, or one not checked, or checked.
enum Check { NoCheck, Unchecked, Checked };

QAccessibleInterface *face(TVELNORA &w, const QString &control)
{
    return QAccessible::queryAccessibleInterface(w.control(control));
}

// The patient of the file's head on the results screen, and a family chart
// of the male patient with two brothers and a sister around a carrier mother.
void prepare(TVELNORA &w, FakePlatform &platform)
{
    w.Pantalla(Screen::PatientData);
    platform.answers.append(true);
    clickControl(w, QStringLiteral("Circle18")); // default values
    clickControl(w, QStringLiteral("Circle20")); // calculate

    w.Pantalla(Screen::MainMenu);
    clickControl(w, QStringLiteral("Circle77")); // genetics
    for (const char *spot : {"Circle83", "Circle85", "Circle83"}) // brother, sister, brother
        clickControl(w, QLatin1String(spot));
    clickControl(w, QStringLiteral("Circle90")); // the mother: variant found
}

} // namespace

void TestAccessibility::treeIsReadInTheLanguage_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("description");

    const int button = QAccessible::Button;
    const int text = QAccessible::StaticText;
    const int picture = QAccessible::Graphic;
    const int box = QAccessible::CheckBox;
    auto row = [](const char *tag, bool spanish) -> QTestData & {
        return QTest::addRow("%s, %s", tag, spanish ? "es" : "en") << spanish;
    };
    const QString none;
    const auto u = [](const char *utf8) { return QString::fromUtf8(utf8); };

    for (const bool es : {false, true}) {
        // M01: every field with its value and unit, the hot spot that selects it alike
        row("serum creatinine", es) << Screen::PatientData << "E04" << text
                                    << (es ? u("Creatinina sérica 1.45 mg/dL") : u("Serum Creatinine 1.45 mg/dL"))
                                    << "1.45 mg/dL" << int(NoCheck) << none;
        row("serum creatinine button", es)
            << Screen::PatientData << "CA04" << button
            << (es ? u("Creatinina sérica 1.45 mg/dL") : u("Serum Creatinine 1.45 mg/dL")) << "1.45 mg/dL"
            << int(NoCheck) << none;
        row("age button", es) << Screen::PatientData << "CA01" << button << (es ? u("Edad 35 años") : u("Age 35 years"))
                              << (es ? u("35 años") : u("35 years")) << int(NoCheck) << none;
        row("height", es) << Screen::PatientData << "E03" << text
                          << (es ? u("Estatura 1.75 metros") : u("Height 1.75 metres"))
                          << (es ? u("1.75 metros") : u("1.75 metres")) << int(NoCheck) << none;
        row("sex", es) << Screen::PatientData << "SEX" << button << (es ? u("Sexo hombre") : u("Sex male"))
                       << (es ? u("hombre") : u("male")) << int(NoCheck) << none;
        row("sex button", es) << Screen::PatientData << "Circle34" << button
                              << (es ? u("Sexo hombre") : u("Sex male")) << (es ? u("hombre") : u("male"))
                              << int(NoCheck) << none;
        row("afro-american button", es) << Screen::PatientData << "Circle45" << box
                                        << (es ? u("Afroamericano") : u("Afro-American")) << none << int(Unchecked)
                                        << none;
        row("afro-american circle", es) << Screen::PatientData << "Afro" << box
                                        << (es ? u("Afroamericano") : u("Afro-American")) << none << int(Unchecked)
                                        << none;

        // M02: each result named with its equation and year, the stage with its risk
        row("staging eGFR", es) << Screen::Results << "S08" << text
                                << (es ? u("FGe CKD-EPI 2009 61.95 mL/min/1,73 m²")
                                       : u("CKD-EPI 2009 eGFR 61.95 mL/min/1.73 m²"))
                                << (es ? u("61.95 mL/min/1,73 m²") : u("61.95 mL/min/1.73 m²")) << int(NoCheck)
                                << none;
        row("MDRD-4", es) << Screen::Results << "S04" << text
                          << (es ? u("FGe MDRD-4 1999 58.86 mL/min/1,73 m²") : u("MDRD-4 1999 eGFR 58.86 mL/min/1.73 m²"))
                          << (es ? u("58.86 mL/min/1,73 m²") : u("58.86 mL/min/1.73 m²")) << int(NoCheck) << none;
        row("Cockcroft-Gault", es) << Screen::Results << "S05" << text
                                   << (es ? u("Aclaramiento de creatinina Cockcroft-Gault 1976 75.43 mL/min")
                                          : u("Cockcroft-Gault 1976 creatinine clearance 75.43 mL/min"))
                                   << "75.43 mL/min" << int(NoCheck) << none;
        row("ratio", es) << Screen::Results << "S09" << text
                         << (es ? u("Cociente albúmina/creatinina en orina 31.03 mg/g")
                                : u("Urine albumin/creatinine ratio 31.03 mg/g"))
                         << "31.03 mg/g" << int(NoCheck) << none;
        row("stage", es) << Screen::Results << "SCKP" << button
                         << (es ? u("Estadio ERC G2 A2: riesgo moderadamente aumentado")
                                : u("CKD stage G2 A2: moderately increased risk"))
                         << (es ? u("G2 A2: riesgo moderadamente aumentado") : u("G2 A2: moderately increased risk"))
                         << int(NoCheck) << none;
        row("screening alert", es) << Screen::Results << "AlertaCribado" << int(QAccessible::AlertMessage)
                                   << (es ? u("Cribado indicado: FGe menor de 90, cociente albúmina/creatinina mayor de 30")
                                          : u("Screening indicated: eGFR below 90, albumin/creatinine ratio above 30"))
                                   << none << int(NoCheck) << none;
        row("equation switch", es) << Screen::Results << "CambioEcuacion" << button
                                   << (es ? u("Ecuación de estadiaje: CKD-EPI 2009. Cambiar a CKD-EPI 2021")
                                          : u("Staging equation: CKD-EPI 2009. Switch to CKD-EPI 2021"))
                                   << none << int(NoCheck) << none;
        row("map close button", es) << Screen::Results << "Circle37" << button
                                    << (es ? u("Cerrar el mapa KDIGO") : u("Close the KDIGO map")) << none
                                    << int(NoCheck) << none;

        // M14: who each member is, the test state with the risk and its
        // reason, and what a click does (the mother has the variant)
        const QString hasIt = es ? u("tiene la variante (heterocigota)") : u("has the variant (heterozygous)");
        const QString toNotFound = es ? u("Un clic pone el resultado del estudio: variante no encontrada.")
                                      : u("A click sets the test result: variant not found.");
        const QString toFound = es ? u("Un clic pone el resultado del estudio: variante encontrada.")
                                   : u("A click sets the test result: variant found.");
        const QString half = es ? u("sin estudiar, 50 %") : u("untested, 50 %");
        const QString halfReason = es ? u("La madre tiene la variante: 50 % para cada hijo.")
                                      : u("The mother has the variant: 50 % for each child.");
        row("mother", es) << Screen::Genetics << "Circle90" << button
                          << (es ? u("Madre: ") : u("Mother: ")) + hasIt + u(".") << hasIt << int(NoCheck)
                          << toNotFound;
        // the marker takes a click like the member's picture
        row("mother's marker", es) << Screen::Genetics << "fab12" << button
                                   << (es ? u("Madre: ") : u("Mother: ")) + hasIt + u(".") << hasIt
                                   << int(NoCheck) << toNotFound;
        row("father", es) << Screen::Genetics << "Circle89" << button
                          << (es ? u("Padre: sin estudiar, sin riesgo conocido. Sin vía conocida hacia la variante "
                                     "familiar.")
                                 : u("Father: untested, no known risk. No known path to the family's variant."))
                          << (es ? u("sin estudiar, sin riesgo conocido") : u("untested, no known risk"))
                          << int(NoCheck) << toFound;
        row("patient", es) << Screen::Genetics << "Circle117" << button
                           << (es ? u("Paciente: ") : u("Patient: ")) + half + u(". ") + halfReason << half
                           << int(NoCheck) << toFound;
        row("patient's picture", es) << Screen::Genetics << "gmyo" << button
                                     << (es ? u("Paciente: ") : u("Patient: ")) + half + u(". ") + halfReason
                                     << half << int(NoCheck) << toFound;
        row("second brother", es) << Screen::Genetics << "gmh3" << button
                                  << (es ? u("Hermano 2: ") : u("Brother 2: ")) + half + u(". ") + halfReason
                                  << half << int(NoCheck) << toFound;
        row("first sister", es) << Screen::Genetics << "gfh2" << button
                                << (es ? u("Hermana 1: ") : u("Sister 1: ")) + half + u(". ") + halfReason << half
                                << int(NoCheck) << toFound;

        // Elsewhere: the language button's value, the source box of the
        // follow-up and the references frame of the text page
        row("language button", es) << Screen::About << "Circle107" << button
                                   << (es ? u("Idioma: español. Cambiar a inglés") : u("Language: English. Switch to Spanish"))
                                   << (es ? u("Español") : u("English")) << int(NoCheck) << none;
        row("follow-up source", es) << Screen::FollowUp << "CLK0" << button
                                    << (es ? u("Fuente de esta guía") : u("Source of this guide")) << none
                                    << int(NoCheck) << none;
        row("references frame", es) << Screen::TextPage << "BLinkRef" << button
                                    << (es ? u("Referencias en la web") : u("References on the web")) << none
                                    << int(NoCheck) << none;
    }
}

void TestAccessibility::treeIsReadInTheLanguage()
{
    QFETCH(bool, spanish);
    QFETCH(Screen, screen);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, check);
    QFETCH(QString, description);

    TVELNORA &w = start();
    prepare(w, platform());
    if (spanish)
        w.languageSwitch().TRADUCE_IMG(false);
    w.Pantalla(screen);

    QAccessibleInterface *read = face(w, control);
    QVERIFY(read);
    QCOMPARE(int(read->role()), role);
    QCOMPARE(read->text(QAccessible::Name), name);
    QCOMPARE(read->text(QAccessible::Value), value);
    QCOMPARE(read->text(QAccessible::Description), description);
    const QAccessible::State state = read->state();
    QCOMPARE(bool(state.checkable), check != NoCheck);
    QCOMPARE(bool(state.checked), check == Checked);
    if (role == QAccessible::Button || role == QAccessible::CheckBox)
        QVERIFY(read->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The screen it lies on is named by its title too.
    QVERIFY(!QAccessible::queryAccessibleInterface(w.screen(screen))->text(QAccessible::Name).isEmpty());
}

void TestAccessibility::togglesSayWhetherTheyAreOn_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("alike"); // the controls that show the same state

    QTest::newRow("Afro-American") << Screen::PatientData << "Circle45" << QStringList{"Circle45", "Afro"};
    QTest::newRow("kidney") << Screen::OrganCheckList << "Circle26" << QStringList{"Circle26"};
    QTest::newRow("eye") << Screen::OrganCheckList << "Circle8" << QStringList{"Circle8"};
    QTest::newRow("high-risk row, LVH") << Screen::HighRisk << "Circle80" << QStringList{"Circle80", "M13T05"};
    QTest::newRow("high-risk row, dialysis") << Screen::HighRisk << "Circle81" << QStringList{"Circle81", "M13T06"};
}

void TestAccessibility::togglesSayWhetherTheyAreOn()
{
    QFETCH(Screen, screen);
    QFETCH(QString, button);
    QFETCH(QStringList, alike);

    TVELNORA &w = start();
    w.Pantalla(screen);
    auto checked = [&](const QString &control) {
        QAccessibleInterface *read = face(w, control);
        if (!read || read->role() != QAccessible::CheckBox || !read->state().checkable)
            return -1;
        return int(read->state().checked);
    };
    for (const QString &control : alike)
        QCOMPARE(checked(control), 0);
    clickControl(w, button);
    for (const QString &control : alike)
        QCOMPARE(checked(control), 1);
    clickControl(w, button);
    for (const QString &control : alike)
        QCOMPARE(checked(control), 0);
}

void TestAccessibility::ratioSliderIsReadInMgPerG()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::PatientData);
    platform().answers.append(true);
    clickControl(w, QStringLiteral("Circle18"));
    clickControl(w, QStringLiteral("Circle20"));

    QAccessibleInterface *read = face(w, QStringLiteral("CambioAlbumCreat"));
    QVERIFY(read && read->valueInterface());
    QCOMPARE(read->role(), QAccessible::Slider);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Albumin/creatinine ratio by hand"));
    // 31.03 mg/g on a slider up to 100 mg/g, in steps of 1 mg/g.
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("31.03 mg/g"));
    QCOMPARE(read->valueInterface()->currentValue().toDouble(), 31.03);
    QCOMPARE(read->valueInterface()->maximumValue().toDouble(), 100.0);
    QCOMPARE(read->valueInterface()->minimumValue().toDouble(), 0.0);
    QCOMPARE(read->valueInterface()->minimumStepSize().toDouble(), 1.0);

    // A screen reader that sets 20 mg/g moves the slider there, which
    // restages the patient: an eGFR of 61.95 (G2) with a ratio under 30 (A1)
    // is the heat map's green, low-risk cell.
    read->valueInterface()->setCurrentValue(20.0);
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("20.00 mg/g"));
    QCOMPARE(read->valueInterface()->maximumValue().toDouble(), 100.0);
    QCOMPARE(face(w, QStringLiteral("S09"))->text(QAccessible::Name),
             QStringLiteral("Urine albumin/creatinine ratio 20.00 mg/g"));
    QCOMPARE(face(w, QStringLiteral("SCKP"))->text(QAccessible::Name),
             QStringLiteral("CKD stage G2 A1: low risk"));
}

void TestAccessibility::mapSaysThePatientsCell()
{
    TVELNORA &w = start();
    prepare(w, platform());
    w.Pantalla(Screen::Results);
    clickControl(w, QStringLiteral("Circle38")); // the map
    QAccessibleInterface *map = face(w, QStringLiteral("Image9"));
    QVERIFY(map);
    QCOMPARE(map->role(), QAccessible::Graphic);
    QCOMPARE(map->text(QAccessible::Name), QStringLiteral("KDIGO 2012 risk map"));
    QCOMPARE(map->text(QAccessible::Description),
             QStringLiteral("The patient's cell: G2 A2, yellow, moderately increased risk"));
    w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(map->text(QAccessible::Name), QString::fromUtf8("Mapa de riesgo KDIGO 2012"));
    QCOMPARE(map->text(QAccessible::Description),
             QString::fromUtf8("Casilla del paciente: G2 A2, amarillo, riesgo moderadamente aumentado"));

    // The terms of use, drawn in their picture, are read whole in the
    // language: the first and the last sentence of each as the picture has them.
    w.Pantalla(Screen::Terms);
    QAccessibleInterface *terms = face(w, QStringLiteral("Image11"));
    QVERIFY(terms);
    QCOMPARE(terms->text(QAccessible::Name), QString::fromUtf8("Condiciones de uso"));
    QString said = terms->text(QAccessible::Description);
    QVERIFY(said.startsWith(QString::fromUtf8("Términos de uso. Velnora es una herramienta de apoyo a la decisión clínica")));
    QVERIFY(said.contains(QString::fromUtf8("la plataforma y el idioma del sistema, y nada más.")));
    QVERIFY(said.endsWith(QString::fromUtf8("ACEPTAR confirma que es usted profesional sanitario y que acepta estos términos.")));
    w.languageSwitch().TRADUCE_IMG(false);
    said = terms->text(QAccessible::Description);
    QVERIFY(said.startsWith(QStringLiteral("Terms of use. Velnora is a clinical decision-support tool")));
    QVERIFY(said.contains(QStringLiteral("the platform and the system language, and nothing else.")));
    QVERIFY(said.endsWith(QStringLiteral("ACCEPT confirms that you are a health professional and agree to these terms.")));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
