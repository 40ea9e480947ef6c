// The units switch of the data entry, clicked as a person clicks it: the
// values, their unit captions and what a screen reader says follow the
// units; the choice is written to the settings and taken at the next start;
// the results screen shows the ratio, the corrected calcium, the slider's
// caption and the map's limits in them. Expected texts are worked by hand
// (tests/renal/reference_values.py, print_si).

#include "windowtest.h"

#include "app/ui/languageswitch.h"
#include "renal/ui/renalcalculator.h"

#include <QAccessible>
#include <QApplication>
#include <QSlider>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

class TestUnitsScreen : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void cleanup()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        releaseWindow();
    }

    void switchingShowsTheValuesInTheirUnits_data();
    void switchingShowsTheValuesInTheirUnits();
    void choiceKeptAcrossStarts();
    void resultsInSi();
    void typedValueInSi();

private:
    // A window on the data entry with the example patient.
    TVELNORA &startWithExample(const QByteArray &ini = {});
    QString text(const QString &name) { return window().control<QLabel>(name)->text(); }
    QString spokenValue(const QString &name)
    {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(window().control(name));
        return read ? read->text(QAccessible::Value) : QString();
    }
};

TVELNORA &TestUnitsScreen::startWithExample(const QByteArray &ini)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TVELNORA &w = start(ini);
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("the window did not become active");
    w.Pantalla(Screen::PatientData);
    platform().answers.append(true);
    clickControl(w, QStringLiteral("Circle18"));
    return w;
}

void TestUnitsScreen::switchingShowsTheValuesInTheirUnits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("conventional");
    QTest::addColumn<QString>("conventionalUnit");
    QTest::addColumn<QString>("si");
    QTest::addColumn<QString>("siUnit");
    // 1.45 x 88.4 = 128.18; 40 / 6.006 = 6.66; 145 / 11.312 = 12.818; 4 x 10; 9 / 4.008 = 2.2455.
    QTest::newRow("creatinine") << "04" << "1.45" << "mg/dL" << "128" << QString::fromUtf8("µmol/L");
    QTest::newRow("urea") << "05" << "40.00" << "mg/dL" << "6.7" << "mmol/L";
    QTest::newRow("urine creatinine") << "08" << "145.00" << "mg/dL" << "12.82" << "mmol/L";
    QTest::newRow("albumin") << "09" << "4.00" << "g/dL" << "40.00" << "g/L";
    QTest::newRow("calcium") << "10" << "9.00" << "mg/dL" << "2.25" << "mmol/L";
}

void TestUnitsScreen::switchingShowsTheValuesInTheirUnits()
{
    QFETCH(QString, field);
    QFETCH(QString, conventional);
    QFETCH(QString, conventionalUnit);
    QFETCH(QString, si);
    QFETCH(QString, siUnit);
    TVELNORA &w = startWithExample();
    QCOMPARE(text(QStringLiteral("Unidades")), QStringLiteral("Conventional units"));
    QCOMPARE(text(QStringLiteral("E") + field), conventional);
    QCOMPARE(text(QStringLiteral("UnidadE") + field), conventionalUnit);
    QCOMPARE(spokenValue(QStringLiteral("CA") + field), conventional + QLatin1Char(' ') + conventionalUnit);

    for (int round = 0; round < 3; ++round) {
        clickControl(w, QStringLiteral("Unidades"));
        QCOMPARE(text(QStringLiteral("Unidades")), QStringLiteral("SI units"));
        QCOMPARE(text(QStringLiteral("E") + field), si);
        QCOMPARE(text(QStringLiteral("UnidadE") + field), siUnit);
        QCOMPARE(spokenValue(QStringLiteral("CA") + field), si + QLatin1Char(' ') + siUnit);
        // Selecting the field loads its sliders without changing it.
        clickControl(w, QStringLiteral("CA") + field);
        QCOMPARE(text(QStringLiteral("E") + field), si);
        clickControl(w, QStringLiteral("Unidades"));
        // Back where it was: no drift.
        QCOMPARE(text(QStringLiteral("Unidades")), QStringLiteral("Conventional units"));
        QCOMPARE(text(QStringLiteral("E") + field), conventional);
        QCOMPARE(text(QStringLiteral("UnidadE") + field), conventionalUnit);
    }
    // The other fields keep their drawn units and values.
    QCOMPARE(text(QStringLiteral("E06")), QStringLiteral("0.98"));
}

void TestUnitsScreen::choiceKeptAcrossStarts()
{
    const QByteArray ini = "; site settings\n[renal]\nequation=2009\n";
    startWithExample(ini);
    clickControl(window(), QStringLiteral("Unidades"));
    QByteArray written = data().read(QStringLiteral("Velnora.ini"));
    QCOMPARE(written, ini + "\n[units]\nsystem=si\n");
    // The next start reads the file the last one left.
    startWithExample(written);
    QCOMPARE(text(QStringLiteral("Unidades")), QStringLiteral("SI units"));
    QCOMPARE(text(QStringLiteral("E04")), QStringLiteral("128"));
    QVERIFY(window().renal().units() == renal::UnitSystem::Si);
    clickControl(window(), QStringLiteral("Unidades"));
    written = data().read(QStringLiteral("Velnora.ini"));
    QCOMPARE(written, ini + "\n[units]\nsystem=conventional\n");
    // In Spanish the switch speaks Spanish.
    startWithExample(written);
    window().languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(text(QStringLiteral("Unidades")), QStringLiteral("Unidades convencionales"));
}

void TestUnitsScreen::resultsInSi()
{
    TVELNORA &w = startWithExample();
    clickControl(w, QStringLiteral("Unidades"));
    clickControl(w, QStringLiteral("Circle20"));
    // The example patient: eGFR as in conventional units, 31.03 mg/g = 3.51 mg/mmol (A2),
    // 9 mg/dL = 2.25 mmol/L.
    QCOMPARE(text(QStringLiteral("S08")), QStringLiteral("61.95"));
    QCOMPARE(text(QStringLiteral("S09")), QStringLiteral(" 3.51"));
    QCOMPARE(text(QStringLiteral("UnidadS09")), QStringLiteral("mg/mmol"));
    QCOMPARE(text(QStringLiteral("UnidadSS9b")), QStringLiteral("mg/mmol")); // the flowchart's too
    QCOMPARE(text(QStringLiteral("S12")), QStringLiteral(" 2.25"));
    QCOMPARE(text(QStringLiteral("UnidadS12")), QStringLiteral("mmol/L"));
    QCOMPARE(text(QStringLiteral("SCKP")), QStringLiteral("2 A2"));
    QCOMPARE(text(QStringLiteral("TituloDeslizador")), QStringLiteral("Set the ratio by hand (mg/mmol)"));
    QCOMPARE(text(QStringLiteral("LimiteA01")), QStringLiteral("<3 mg/mmol"));
    QCOMPARE(text(QStringLiteral("LimiteA03")), QStringLiteral(">30"));
    QCOMPARE(spokenValue(QStringLiteral("S09")), QStringLiteral("3.51 mg/mmol"));
    // The copied report says its units.
    clickControl(w, QStringLiteral("Circle21"));
    QVERIFY(platform().clipboard.contains(QStringLiteral("Units: SI (creatinine in ")));
    QVERIFY(platform().clipboard.contains(QString::fromUtf8("Serum Creatinine: 128 µmol/L."))
            || platform().clipboard.contains(QString::fromUtf8(" 128 µmol/L.")));
    // Back to conventional: the results follow.
    w.Pantalla(Screen::PatientData);
    clickControl(w, QStringLiteral("Unidades"));
    QCOMPARE(text(QStringLiteral("S09")), QStringLiteral(" 31.03"));
    QCOMPARE(text(QStringLiteral("UnidadS09")), QStringLiteral("mg/g"));
    QCOMPARE(text(QStringLiteral("UnidadSS9b")), QStringLiteral("mg/g"));
    QCOMPARE(text(QStringLiteral("S12")), QStringLiteral(" 9.00"));
    QCOMPARE(text(QStringLiteral("LimiteA01")), QStringLiteral("<30 mg/g"));
}

void TestUnitsScreen::typedValueInSi()
{
    TVELNORA &w = startWithExample();
    clickControl(w, QStringLiteral("Unidades"));
    clickControl(w, QStringLiteral("CA05"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6.75"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QStringLiteral("One decimal at most"));
    QCOMPARE(text(QStringLiteral("E05")), QStringLiteral("6.7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8.1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("E05")), QStringLiteral("8.1"));
    // The whole part's slider reaches 83 mmol/L, and the decimals count tenths.
    QCOMPARE(window().control<QSlider>(QStringLiteral("Entero"))->maximum(), 83);
    QCOMPARE(window().control<QSlider>(QStringLiteral("Decimal"))->maximum(), 9);
    QCOMPARE(window().control<QSlider>(QStringLiteral("Decimal"))->value(), 1);
    // Creatinine is whole: no decimals slider.
    clickControl(w, QStringLiteral("CA04"));
    QVERIFY(!window().control(QStringLiteral("Decimal"))->isVisible());
    QCOMPARE(window().control<QSlider>(QStringLiteral("Entero"))->maximum(), 1800);
    QCOMPARE(window().control<QSlider>(QStringLiteral("Entero"))->value(), 128);
    // 8.1 mmol/L of urea is 8.1 x 6.006 = 48.65 mg/dL.
    clickControl(w, QStringLiteral("Unidades"));
    QCOMPARE(text(QStringLiteral("E05")), QStringLiteral("48.65"));
}

QTEST_MAIN(TestUnitsScreen)
#include "tst_unitsscreen.moc"
