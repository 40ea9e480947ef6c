// Values typed into the data entry, as a physician types them: a field is
// clicked or reached with Tab, the digits are typed and Enter, Tab or Escape
// ends them. The values expected are the typed digits as the field shows
// them (written out by hand), the slider positions that give them, and the
// results of the default patient (tests/renal/reference_values.py).

#include "defaultpatient.h"
#include "windowtest.h"

#include "app/ui/languageswitch.h"
#include "app/ui/screenkit.h"
#include "renal/ui/renalcalculator.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale Spanish(QLocale::Spanish, QLocale::Spain);

QString fieldName(const char *prefix, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestTypedEntry : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void cleanup()
    {
        QLocale::setDefault(English);
        releaseWindow();
    }

    void typedValue_data();
    void typedValue();
    void refusalInTheInterfaceLanguage();
    void escapeKeepsTheOldValue();
    void stepKeys_data();
    void stepKeys();
    void tabThroughTheTenFieldsThenCalculate();
    void refusedValueKeepsTheField();
    void calculateTakesWhatWasTyped();
    void digitsTypedOnASliderGoToTheField();
    void sliderWinsOverDigitsBeingTyped();

private:
    // A window on the data entry with the default patient, in a locale.
    TVELNORA &startOnDataEntry(const QLocale &locale, bool defaults = true);
    // Types text on the control with the keyboard; "\b" is Backspace.
    void type(const QString &text);
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString text(const QString &name) { return window().control<QLabel>(name)->text(); }
    bool isShown(const QString &name) { return window().control(name)->isVisible(); }
    QSlider *slider(const QString &name) { return window().control<QSlider>(name); }
    QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

TVELNORA &TestTypedEntry::startOnDataEntry(const QLocale &locale, bool defaults)
{
    QLocale::setDefault(locale);
    TVELNORA &w = start();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("the window did not become active");
    w.Pantalla(Screen::PatientData);
    if (defaults) {
        platform().answers.append(true);
        clickControl(w, QStringLiteral("Circle18"));
    }
    return w;
}

void TestTypedEntry::type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = QApplication::focusWidget();
        if (c == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}

void TestTypedEntry::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : static_cast<QWidget *>(&window()), k, modifiers);
}

void TestTypedEntry::typedValue_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // the field after Enter
    QTest::addColumn<QString>("refusal"); // empty when the value is taken
    QTest::addColumn<int>("whole");       // the sliders after Enter
    QTest::addColumn<int>("hundredths");

    // Taken: the field shows it and the sliders stand where they would give it.
    QTest::newRow("height") << English << 3 << "1.82" << "1.82" << "" << 1 << 82;
    QTest::newRow("weight at its top") << English << 2 << "200.99" << "200.99" << "" << 200 << 99;
    QTest::newRow("age at its top") << English << 1 << "120" << "120" << "" << 120 << 0;
    QTest::newRow("a point to begin") << English << 6 << ".5" << "0.50" << "" << 0 << 50;
    QTest::newRow("corrected with Backspace") << English << 3 << "1.99\b8" << "1.98" << "" << 1 << 98;
    QTest::newRow("Spanish locale, comma") << Spanish << 4 << "2,3" << "2,30" << "" << 2 << 30;
    QTest::newRow("Spanish locale, point") << Spanish << 4 << "2.3" << "2,30" << "" << 2 << 30;
    QTest::newRow("English locale, point") << English << 10 << "8.5" << "8.50" << "" << 8 << 50;

    // Refused: the old value stays, with the sliders, and the reason is shown.
    QTest::newRow("weight above its top") << English << 2 << "201" << "75.00" << "Out of range: 0 to 200.99 kg"
                                          << 75 << 0;
    QTest::newRow("height above its top") << English << 3 << "34" << "1.75" << "Out of range: 0 to 3.99 metres"
                                          << 1 << 75;
    QTest::newRow("age above 120") << English << 1 << "121" << "35" << "Out of range: 0 to 120 years" << 35 << 0;
    // A first start in a Spanish locale speaks Spanish.
    QTest::newRow("Spanish locale, above") << Spanish << 3 << "4,5" << "1,75"
                                           << QString::fromUtf8("Fuera de rango: 0 a 3,99 metros") << 1 << 75;
    QTest::newRow("age with decimals") << English << 1 << "35.5" << "35" << "Whole years only" << 35 << 0;
    QTest::newRow("three decimals") << English << 4 << "1.455" << "1.45" << "Two decimals at most" << 1 << 45;
    QTest::newRow("two points") << English << 4 << "1.4.5" << "1.45" << "Not a number" << 1 << 45;
    QTest::newRow("a point alone") << English << 9 << "." << "4.00" << "Not a number" << 4 << 0;
    QTest::newRow("all rubbed out") << English << 9 << "5\b" << "4.00" << "Not a number" << 4 << 0;
    QTest::newRow("a letter") << English << 5 << "4o" << "40.00" << "Not a number" << 40 << 0;
    QTest::newRow("English locale, comma") << English << 4 << "1,45" << "1.45" << "Not a number" << 1 << 45;
}

void TestTypedEntry::typedValue()
{
    QFETCH(QLocale, locale);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QFETCH(int, whole);
    QFETCH(int, hundredths);

    TVELNORA &w = startOnDataEntry(locale);
    const QString name = fieldName("E", field);
    clickControl(w, fieldName("CA", field));
    QCOMPARE(focusName(), fieldName("CA", field));
    type(typed);
    key(Qt::Key_Return);

    QCOMPARE(text(name), shown);
    QCOMPARE(slider(QStringLiteral("Entero"))->value(), whole);
    if (field != 1)
        QCOMPARE(slider(QStringLiteral("Decimal"))->value(), hundredths);
    // The value the equations take is the one the field shows.
    QCOMPARE(w.renal().model().field(field), whole + hundredths / 100.0);
    QCOMPARE(isShown(QStringLiteral("AvisoEntrada")), !refusal.isEmpty());
    if (!refusal.isEmpty())
        QCOMPARE(text(QStringLiteral("AvisoEntrada")), refusal);
    // The field keeps the keyboard, its value selected for the next digits.
    QCOMPARE(focusName(), fieldName("CA", field));
    QCOMPARE(w.currentScreen(), Screen::PatientData);
}

void TestTypedEntry::refusalInTheInterfaceLanguage()
{
    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, QStringLiteral("CA03"));
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QStringLiteral("Out of range: 0 to 3.99 metres"));
    // Switched while it is shown, and in Spanish from the start.
    w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QString::fromUtf8("Fuera de rango: 0 a 3.99 metros"));
    clickControl(w, QStringLiteral("CA01"));
    type(QStringLiteral("3.5"));
    key(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QString::fromUtf8("Solo años enteros"));
    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QString::fromUtf8("No es un número"));
    type(QStringLiteral("1.234"));
    clickControl(w, QStringLiteral("CA04")); // leaving the field takes or refuses what was typed
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QString::fromUtf8("Solo años enteros"));
    QCOMPARE(text(QStringLiteral("E01")), QStringLiteral("35"));
}

void TestTypedEntry::escapeKeepsTheOldValue()
{
    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, QStringLiteral("CA03"));
    type(QStringLiteral("1.6"));
    key(Qt::Key_Escape);
    QCOMPARE(text(QStringLiteral("E03")), QStringLiteral("1.75"));
    QCOMPARE(w.renal().model().field(3), 1.75);
    QCOMPARE(w.currentScreen(), Screen::PatientData);

    // Escape after a refusal takes the reason away and stays.
    type(QStringLiteral("7"));
    key(Qt::Key_Return);
    QVERIFY(isShown(QStringLiteral("AvisoEntrada")));
    key(Qt::Key_Escape);
    QVERIFY(!isShown(QStringLiteral("AvisoEntrada")));
    QCOMPARE(text(QStringLiteral("E03")), QStringLiteral("1.75"));
    QCOMPARE(w.currentScreen(), Screen::PatientData);

    // With nothing typed, Escape goes back as on every screen.
    key(Qt::Key_Escape);
    QCOMPARE(w.currentScreen(), Screen::ClinicalManifestations);
    QVERIFY(platform().questions.size() == 1); // only the default values' question
}

void TestTypedEntry::stepKeys_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed"); // typed first, empty for the default value
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");

    QTest::newRow("height, Up") << 3 << "" << Qt::Key_Up << 1 << "1.76";
    QTest::newRow("height, Down twice") << 3 << "" << Qt::Key_Down << 2 << "1.73";
    QTest::newRow("height, PageUp") << 3 << "" << Qt::Key_PageUp << 1 << "2.75";
    QTest::newRow("height, PageUp to its top") << 3 << "" << Qt::Key_PageUp << 3 << "3.99";
    QTest::newRow("height, PageDown to zero") << 3 << "" << Qt::Key_PageDown << 2 << "0.00";
    QTest::newRow("albumin, Up across the whole part") << 9 << "4.99" << Qt::Key_Up << 1 << "5.00";
    QTest::newRow("albumin, Down across the whole part") << 9 << "" << Qt::Key_Down << 1 << "3.99";
    QTest::newRow("weight, Down at zero") << 2 << "0" << Qt::Key_Down << 1 << "0.00";
    QTest::newRow("weight, Up at its top") << 2 << "200.99" << Qt::Key_Up << 1 << "200.99";
    QTest::newRow("age, Up") << 1 << "" << Qt::Key_Up << 1 << "36";
    QTest::newRow("age, PageUp is a year too") << 1 << "" << Qt::Key_PageUp << 1 << "36";
    QTest::newRow("age, PageDown") << 1 << "" << Qt::Key_PageDown << 2 << "33";
    QTest::newRow("age, Up at 120") << 1 << "120" << Qt::Key_Up << 1 << "120";
}

void TestTypedEntry::stepKeys()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(Qt::Key, key);
    QFETCH(int, presses);
    QFETCH(QString, shown);

    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, fieldName("CA", field));
    // Digits still being typed are taken before the step.
    type(typed);
    for (int i = 0; i < presses; ++i)
        this->key(key);
    QCOMPARE(text(fieldName("E", field)), shown);
    // The sliders follow.
    const QStringList parts = shown.split(QLatin1Char('.'));
    QCOMPARE(slider(QStringLiteral("Entero"))->value(), parts.value(0).toInt());
    if (field != 1)
        QCOMPARE(slider(QStringLiteral("Decimal"))->value(), parts.value(1).toInt());
    QCOMPARE(w.currentScreen(), Screen::PatientData);
}

void TestTypedEntry::tabThroughTheTenFieldsThenCalculate()
{
    // A new patient: every field 0, typed in a row from the first.
    TVELNORA &w = startOnDataEntry(English, false);
    w.control(QStringLiteral("Circle102"))->setFocus(Qt::TabFocusReason); // +info
    // Reading order: age, height, weight, urea, serum creatinine, cystatin C,
    // albumin, albuminuria, urine creatinine, calcium.
    const struct
    {
        int field;
        const char *typed;
        const char *shown;
    } rows[] = {{1, "35", "35"},     {3, "1.75", "1.75"}, {2, "75", "75.00"},   {5, "40", "40.00"},
                {4, "1.45", "1.45"}, {6, "0.98", "0.98"}, {9, "4", "4.00"},     {7, "45", "45.00"},
                {8, "145", "145.00"}, {10, "9", "9.00"}};
    for (const auto &row : rows) {
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), fieldName("CA", row.field));
        // Tab selects the field and its value.
        QVERIFY(isShown(fieldName("OP", row.field)));
        type(QString::fromLatin1(row.typed));
    }
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Circle34")); // sex
    for (const auto &row : rows)
        QCOMPARE(text(fieldName("E", row.field)), QString::fromLatin1(row.shown));

    // On to Calculate and Enter.
    for (const char *next : {"Circle45", "Circle18", "Circle4", "Circle20"}) {
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QString::fromLatin1(next));
    }
    key(Qt::Key_Return);
    QCOMPARE(w.currentScreen(), Screen::Results);
    QStringList results;
    for (int n = 1; n <= 12; ++n)
        results << text(fieldName("S", n));
    QCOMPARE(results, defaultpatient::shownResults(false, false));
    QCOMPARE(text(QStringLiteral("SCKP")), QStringLiteral("2 A2"));
}

void TestTypedEntry::refusedValueKeepsTheField()
{
    TVELNORA &w = startOnDataEntry(English);
    w.control(QStringLiteral("Circle102"))->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("CA01"));
    type(QStringLiteral("350"));
    key(Qt::Key_Tab);
    // Still on the age, which is as it was, to be typed again.
    QCOMPARE(focusName(), QStringLiteral("CA01"));
    QVERIFY(isShown(QStringLiteral("OP01")));
    QCOMPARE(text(QStringLiteral("E01")), QStringLiteral("35"));
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QStringLiteral("Out of range: 0 to 120 years"));
    type(QStringLiteral("50"));
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("CA03"));
    QCOMPARE(text(QStringLiteral("E01")), QStringLiteral("50"));
    QVERIFY(!isShown(QStringLiteral("AvisoEntrada")));
    // Shift+Tab goes back the same way.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("CA01"));
    QVERIFY(isShown(QStringLiteral("OP01")));
}

void TestTypedEntry::calculateTakesWhatWasTyped()
{
    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, QStringLiteral("CA02"));
    type(QStringLiteral("80"));
    clickControl(w, QStringLiteral("Circle20"));
    QCOMPARE(w.currentScreen(), Screen::Results);
    // 80 kg / (1.75 m)^2 = 26.1224...
    QCOMPARE(text(QStringLiteral("S01")), QStringLiteral("26.12"));

    // A refused value stays on the data entry, with its reason.
    w.Pantalla(Screen::PatientData);
    clickControl(w, QStringLiteral("CA02"));
    type(QStringLiteral("800"));
    clickControl(w, QStringLiteral("Circle20"));
    QCOMPARE(w.currentScreen(), Screen::PatientData);
    QCOMPARE(text(QStringLiteral("AvisoEntrada")), QStringLiteral("Out of range: 0 to 200.99 kg"));
    QCOMPARE(text(QStringLiteral("E02")), QStringLiteral("80.00"));
}

void TestTypedEntry::digitsTypedOnASliderGoToTheField()
{
    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, QStringLiteral("CA04"));
    QSlider *hundredths = slider(QStringLiteral("Decimal"));
    QTest::mouseClick(hundredths, Qt::LeftButton, {}, hundredths->rect().center());
    QCOMPARE(focusName(), QStringLiteral("Decimal"));
    // The slider keeps its own arrows.
    const int before = hundredths->value();
    key(Qt::Key_Up);
    QCOMPARE(hundredths->value(), before + 1);
    type(QStringLiteral("2.5"));
    key(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("CA04"));
    QCOMPARE(text(QStringLiteral("E04")), QStringLiteral("2.50"));
    QCOMPARE(hundredths->value(), 50);
}

void TestTypedEntry::sliderWinsOverDigitsBeingTyped()
{
    TVELNORA &w = startOnDataEntry(English);
    clickControl(w, QStringLiteral("CA03"));
    type(QStringLiteral("2"));
    QSlider *whole = slider(QStringLiteral("Entero"));
    whole->setSliderDown(true);
    whole->setSliderPosition(3);
    whole->setSliderDown(false);
    QCOMPARE(text(QStringLiteral("E03")), QStringLiteral("3.75"));
    // What was typed is gone: Enter takes nothing.
    w.control(QStringLiteral("CA03"))->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Return);
    QCOMPARE(text(QStringLiteral("E03")), QStringLiteral("3.75"));
    QVERIFY(!isShown(QStringLiteral("AvisoEntrada")));
}

QTEST_MAIN(TestTypedEntry)
#include "tst_typedentry.moc"
