// Conventional and SI units: each system's own KDIGO albuminuria limits on
// both sides of every limit, the alert, the fields' decimals and ranges in
// SI, values that never drift when the units are switched back and forth,
// the same eGFR in either system, and the report's units line. Expected
// values are worked by hand or come from tests/renal/reference_values.py
// (print_si).

#include "defaultpatient.h"

#include "app/core/commandstreams.h"
#include "renal/core/batchcommand.h"
#include "renal/core/dataentry.h"
#include "renal/core/renalmodel.h"
#include "renal/core/report.h"
#include "renal/core/staging.h"
#include "renal/core/units.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace renal;

// Checks that the renal calculator keeps the conventional and SI unit systems apart. It covers the
// system words, the albuminuria category and alert limits that each system applies to a ratio held
// in mg/g, the SI fields' text, ranges and decimals, typed-value parsing and slider steps, and how
// RenalModel holds values as the units change. Most checks pair a _data slot, which builds named
// rows, with a slot of the same name that fetches one row per run; init runs before each of them.
// The later tests go through the whole stack: RenalModel for entry and calculation, reportTexts
// and reportLines for the report, and runCommandLine for batch CSV output. The metatype
// declaration lets UnitSystem be used as a test data column.
Q_DECLARE_METATYPE(renal::UnitSystem)

namespace {

// A fixed English locale makes expected texts such as "6.7" use a point as the decimal separator
// and parse that way on any machine.
const QLocale English(QLocale::English, QLocale::UnitedStates);

// The example patient's inputs in conventional units.
RenalInput examplePatient()
{
    RenalInput in;
    // Fields are numbered from 1 to InputFieldCount inclusive, hence the <=. Each one gets its
    // declared default, and those defaults together make the patient the other tests expect.
    for (int n = 1; n <= InputFieldCount; ++n)
        in.setField(n, inputField(n).defaultValue);
    return in;
}

// A patient whose only ratio is the one set by hand, staged in a system.
RenalResult stagedWithRatio(double mgPerG, UnitSystem units)
{
    RenalInput in = examplePatient();
    // Both urine inputs are cleared so that the ratio staged is the mgPerG passed to calculate,
    // not one worked from the example's albuminuria and urine creatinine.
    in.albuminuria = 0;
    in.urineCreatinine = 0;
    // Only the unit system is changed from the default choices, so the stage is the only thing
    // that can differ between the two systems.
    CalculationChoices choices;
    choices.units = units;
    return calculate(in, mgPerG, choices);
}

} // namespace

// A Qt Test case: each private slot runs as a test, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    // Any Qt warning printed during a test, or during any of its rows, fails it, because the
    // pattern matches every message.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void words();
    void albuminuriaCategory_data();
    void albuminuriaCategory();
    void alert_data();
    void alert();
    void stageAndScreeningFollowTheUnits_data();
    void stageAndScreeningFollowTheUnits();
    void siFields_data();
    void siFields();
    void siTypedValues_data();
    void siTypedValues();
    void siSteps_data();
    void siSteps();
    void noDriftOnSwitching_data();
    void noDriftOnSwitching();
    void valueEnteredInSiIsKeptUnrounded();
    void sameEgfrInEitherSystem();
    void patientEnteredInSi();
    void reportUnitsLine_data();
    void reportUnitsLine();
    void limitsAsTyped_data();
    void limitsAsTyped();
    void handRatioInSiAsSet_data();
    void handRatioInSiAsSet();
    void batchLimitsAsTyped_data();
    void batchLimitsAsTyped();
};

void TestUnits::words()
{
    QVERIFY(unitSystemFromWord(QStringLiteral("conventional")) == UnitSystem::Conventional);
    QVERIFY(unitSystemFromWord(QStringLiteral("si")) == UnitSystem::Si);
    // Only the exact lowercase words are accepted: an uppercase word with a trailing space, and an
    // empty string, both give no value rather than a guess.
    QVERIFY(!unitSystemFromWord(QStringLiteral("SI ")).has_value());
    QVERIFY(!unitSystemFromWord(QString()).has_value());
    QCOMPARE(unitSystemWord(UnitSystem::Si), QStringLiteral("si"));
    QCOMPARE(unitSystemWord(UnitSystem::Conventional), QStringLiteral("conventional"));
}

void TestUnits::albuminuriaCategory_data()
{
    QTest::addColumn<double>("mgPerG");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("category");
    const UnitSystem c = UnitSystem::Conventional;
    const UnitSystem si = UnitSystem::Si;
    // Conventional: the ratio as shown, in whole mg/g.
    QTest::newRow("conv 0") << 0.0 << c << QString();
    // Conventionally the ratio is compared as shown to two decimals. 0.004 rounds to 0.00, so it
    // counts as zero and gets no category, which is an empty name.
    QTest::newRow("conv 0.004 shows 0.00") << 0.004 << c << QString();
    QTest::newRow("conv 0.01") << 0.01 << c << "A1";
    QTest::newRow("conv 28") << 28.0 << c << "A1";
    QTest::newRow("conv 29.99") << 29.99 << c << "A1";
    // 29.996 rounds to 30.00, which crosses into A2, while 29.99 stays A1. The same rounding
    // decides the alert rows below.
    QTest::newRow("conv 29.996 shows 30.00") << 29.996 << c << "A2";
    QTest::newRow("conv 30") << 30.0 << c << "A2";
    QTest::newRow("conv 299.99") << 299.99 << c << "A2";
    QTest::newRow("conv 300") << 300.0 << c << "A3";
    // SI: the unrounded ratio in mg/mmol (mg/g / 8.84).
    QTest::newRow("si 0") << 0.0 << si << QString();
    // SI divides the mg/g ratio by 8.84 and compares it unrounded: 26.51 / 8.84 = 2.998869 is
    // under 3, so A1, while 26.52 gives 3 exactly, and A2 starts at 3 inclusive.
    QTest::newRow("si 26.51 = 2.998869") << 26.51 << si << "A1";
    QTest::newRow("si 26.52 = 3 exactly") << 26.52 << si << "A2";
    QTest::newRow("si 28 = 3.167421") << 28.0 << si << "A2";
    // The A2 upper limit is inclusive: exactly 30 mg/mmol stays A2, and anything above it, such as
    // 30.001131, is A3.
    QTest::newRow("si 265.2 = 30 exactly") << 265.2 << si << "A2";
    QTest::newRow("si 265.21 = 30.001131") << 265.21 << si << "A3";
    // This is the same ratio that the conventional rows put in A2; 299.99 mg/g is A3 in SI.
    QTest::newRow("si 299.99 = 33.935520") << 299.99 << si << "A3";
}

void TestUnits::albuminuriaCategory()
{
    QFETCH(double, mgPerG);
    QFETCH(UnitSystem, units);
    QFETCH(QString, category);
    // The namespace is needed because this test slot shares the function's name and would
    // otherwise hide it inside the member.
    QCOMPARE(albuminuriaCategoryName(renal::albuminuriaCategory(mgPerG, units)), category);
}

void TestUnits::alert_data()
{
    QTest::addColumn<double>("mgPerG");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<bool>("alert");
    QTest::newRow("conv 30") << 30.0 << UnitSystem::Conventional << false;
    // The conventional alert needs a ratio above 30 once it is shown to two decimals: 30.004 shows
    // 30.00 and gives no alert, while 30.01 does.
    QTest::newRow("conv 30.004 shows 30.00") << 30.004 << UnitSystem::Conventional << false;
    QTest::newRow("conv 30.01") << 30.01 << UnitSystem::Conventional << true;
    QTest::newRow("conv 28") << 28.0 << UnitSystem::Conventional << false;
    // The SI alert needs a ratio strictly above 3 mg/mmol. 26.52 mg/g gives exactly 3 and no
    // alert; 28 mg/g, which raises no alert conventionally, gives 3.167 and alerts.
    QTest::newRow("si 26.52 = 3 exactly") << 26.52 << UnitSystem::Si << false;
    QTest::newRow("si 26.53 = 3.001131") << 26.53 << UnitSystem::Si << true;
    QTest::newRow("si 28 = 3.167421") << 28.0 << UnitSystem::Si << true;
}

void TestUnits::alert()
{
    QFETCH(double, mgPerG);
    QFETCH(UnitSystem, units);
    QFETCH(bool, alert);
    QCOMPARE(albuminuriaAlert(mgPerG, units), alert);
}

void TestUnits::stageAndScreeningFollowTheUnits_data()
{
    QTest::addColumn<double>("mgPerG");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("albuminuria");
    // The example patient's CKD-EPI 2009 eGFR is G2 (reference_values.py).
    QTest::newRow("conv 28") << 28.0 << UnitSystem::Conventional << "2 A1" << false;
    QTest::newRow("si 28") << 28.0 << UnitSystem::Si << "2 A2" << true;
    // Multiplying by 8.84 turns a mg/mmol value into the mg/g the helper takes. At 3.00 the ratio
    // is A2 but raises no alert, because the alert is strictly above 3.
    QTest::newRow("si 3.00 mg/mmol by hand") << 3.0 * 8.84 << UnitSystem::Si << "2 A2" << false;
    QTest::newRow("si 2.99 mg/mmol by hand") << 2.99 * 8.84 << UnitSystem::Si << "2 A1" << false;
    // 30.00 mg/mmol is still A2 but alerts, since it is above 3. 30.01 moves to A3.
    QTest::newRow("si 30.00 mg/mmol by hand") << 30.0 * 8.84 << UnitSystem::Si << "2 A2" << true;
    QTest::newRow("si 30.01 mg/mmol by hand") << 30.01 * 8.84 << UnitSystem::Si << "2 A3" << true;
    QTest::newRow("conv 299.99") << 299.99 << UnitSystem::Conventional << "2 A2" << true;
    QTest::newRow("si 299.99") << 299.99 << UnitSystem::Si << "2 A3" << true;
}

void TestUnits::stageAndScreeningFollowTheUnits()
{
    QFETCH(double, mgPerG);
    QFETCH(UnitSystem, units);
    QFETCH(QString, stage);
    QFETCH(bool, albuminuria);
    const RenalResult result = stagedWithRatio(mgPerG, units);
    QCOMPARE(result.stage, stage);
    QCOMPARE(result.screening.albuminuria, albuminuria);
    // The low eGFR alert holds in both: the eGFR is under 90.
    QVERIFY(result.screening.lowGfr);
    // The flow path does not depend on the units or on the ratio; every row expects the same path.
    QVERIFY(result.screening.path == FlowPath::Men);
}

void TestUnits::siFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("conventional");
    // shown is the SI text worked from the conventional value. fractionSteps is 1 for whole
    // numbers, 10 for tenths and 100 for hundredths, as the age, urea and calcium rows show.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("fractionSteps");
    // Worked by hand: 1.45 x 88.4 = 128.18; 40 / 6.006 = 6.66; 145 / 11.312 =
    // 12.818; 4 x 10 = 40; 9 / 4.008 = 2.2455.
    QTest::newRow("age") << 1 << 35.0 << "35" << 120.0 << 1;
    QTest::newRow("weight") << 2 << 75.0 << "75.00" << 200.99 << 100;
    // Creatinine in SI allows whole numbers only, so 128.18 shows as 128. Urea has one decimal, so
    // 6.66 shows as 6.7.
    QTest::newRow("creatinine") << 4 << 1.45 << "128" << 1800.0 << 1;
    QTest::newRow("urea") << 5 << 40.0 << "6.7" << 83.9 << 10;
    QTest::newRow("cystatin C") << 6 << 0.98 << "0.98" << 10.99 << 100;
    QTest::newRow("albuminuria") << 7 << 45.0 << "45.00" << 1000.99 << 100;
    QTest::newRow("urine creatinine") << 8 << 145.0 << "12.82" << 44.99 << 100;
    QTest::newRow("albumin") << 9 << 4.0 << "40.00" << 109.99 << 100;
    QTest::newRow("calcium") << 10 << 9.0 << "2.25" << 12.99 << 100;
}

void TestUnits::siFields()
{
    QFETCH(int, field);
    QFETCH(double, conventional);
    QFETCH(QString, shown);
    QFETCH(double, maximum);
    QFETCH(int, fractionSteps);
    QCOMPARE(entryText(field, conventional, UnitSystem::Si, English), shown);
    // In conventional units the entry text is the field's own text and the maximum is the
    // one-argument maximum. Conventional is the base that the SI values are worked from.
    QCOMPARE(entryText(field, conventional, UnitSystem::Conventional, English),
             fieldText(field, conventional, English));
    QCOMPARE(fieldMaximum(field, UnitSystem::Si), maximum);
    // The namespace is needed here because the fetched local named fractionSteps hides the
    // function.
    QCOMPARE(renal::fractionSteps(field, UnitSystem::Si), fractionSteps);
    QCOMPARE(fieldMaximum(field, UnitSystem::Conventional), fieldMaximum(field));
}

void TestUnits::siTypedValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    // The refusal is compared as an int, so the column holds the enum cast to int.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("fraction");
    const int none = int(TypedRefusal::None);
    QTest::newRow("creatinine 128") << 4 << "128" << none << 128 << 0;
    QTest::newRow("creatinine 1800") << 4 << "1800" << none << 1800 << 0;
    QTest::newRow("creatinine 1801") << 4 << "1801" << int(TypedRefusal::OutOfRange) << 0 << 0;
    QTest::newRow("creatinine 128.5") << 4 << "128.5" << int(TypedRefusal::WholeNumbersOnly) << 0 << 0;
    QTest::newRow("age 35.5") << 1 << "35.5" << int(TypedRefusal::WholeYearsOnly) << 0 << 0;
    // The hundredths member holds the fraction in the field's own steps: 7 for urea's 6.7, which
    // is in tenths, but 50 for calcium's 2.5, which is in hundredths.
    QTest::newRow("urea 6.7") << 5 << "6.7" << none << 6 << 7;
    // A trailing point with no digits is accepted as a whole number, with a fraction of 0.
    QTest::newRow("urea 6.") << 5 << "6." << none << 6 << 0;
    QTest::newRow("urea 83.9") << 5 << "83.9" << none << 83 << 9;
    // 84 is above urea's SI maximum of 83.9, so it is out of range. 83.9 itself is accepted.
    QTest::newRow("urea 84") << 5 << "84" << int(TypedRefusal::OutOfRange) << 0 << 0;
    // Too many decimals gives a refusal specific to the field: urea's 6.75 names the one-decimal
    // rule, while calcium's 2.255 gives the general one.
    QTest::newRow("urea 6.75") << 5 << "6.75" << int(TypedRefusal::OneDecimalAtMost) << 0 << 0;
    QTest::newRow("calcium 2.25") << 10 << "2.25" << none << 2 << 25;
    QTest::newRow("calcium 2.5") << 10 << "2.5" << none << 2 << 50;
    QTest::newRow("calcium 2.255") << 10 << "2.255" << int(TypedRefusal::TooManyDecimals) << 0 << 0;
    QTest::newRow("calcium 13") << 10 << "13" << int(TypedRefusal::OutOfRange) << 0 << 0;
    QTest::newRow("albumin 109.99") << 9 << "109.99" << none << 109 << 99;
    QTest::newRow("urine creatinine 45") << 8 << "45" << int(TypedRefusal::OutOfRange) << 0 << 0;
    // A comma is not the decimal separator in the English locale, and the x makes the text
    // unreadable in any case.
    QTest::newRow("not a number") << 5 << "6,7x" << int(TypedRefusal::NotANumber) << 0 << 0;
}

void TestUnits::siTypedValues()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, refusal);
    QFETCH(int, whole);
    QFETCH(int, fraction);
    const TypedValue value = readTyped(field, typed, UnitSystem::Si, English);
    QCOMPARE(int(value.refusal), refusal);
    // The slider parts are compared only when the value is accepted; in refused rows, whole and
    // fraction are not checked.
    if (value.accepted()) {
        QCOMPARE(value.sliders.whole, whole);
        QCOMPARE(value.sliders.hundredths, fraction);
    }
}

void TestUnits::siSteps_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("fraction");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("shown");
    // A step moves by the field's smallest unit and carries into the whole part: 6.9 plus a tenth
    // gives 7.0, and 7.0 minus a tenth borrows back to 6.9.
    QTest::newRow("urea up a tenth") << 5 << 6 << 9 << 1 << "7.0";
    QTest::newRow("urea down a tenth") << 5 << 7 << 0 << -1 << "6.9";
    // Steps stop at the SI maximum rather than refusing: 83.9 plus a tenth stays at 83.9, and
    // creatinine stops at 1800 after ten steps.
    QTest::newRow("urea stops at 83.9") << 5 << 83 << 9 << 1 << "83.9";
    QTest::newRow("creatinine up one") << 4 << 128 << 0 << 1 << "129";
    QTest::newRow("creatinine stops at 1800") << 4 << 1800 << 0 << 10 << "1800";
    // Steps also stop at zero: 3 minus 10 gives 0, not a negative value.
    QTest::newRow("creatinine stops at 0") << 4 << 3 << 0 << -10 << "0";
    QTest::newRow("calcium up a hundredth") << 10 << 2 << 99 << 1 << "3.00";
}

void TestUnits::siSteps()
{
    QFETCH(int, field);
    QFETCH(int, whole);
    QFETCH(int, fraction);
    QFETCH(int, steps);
    QFETCH(QString, shown);
    const SliderValues moved = steppedSliders(field, SliderValues{whole, fraction}, steps, UnitSystem::Si);
    QCOMPARE(textFor(field, moved.whole, moved.hundredths, UnitSystem::Si, English), shown);
    // And the text reads back as the same sliders.
    const SliderValues back = slidersFor(field, shown, UnitSystem::Si, English);
    QCOMPARE(back.whole, moved.whole);
    QCOMPARE(back.hundredths, moved.hundredths);
}

void TestUnits::noDriftOnSwitching_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("conventional");
    for (int n = 1; n <= InputFieldCount; ++n)
        QTest::addRow("field %d example", n) << n << inputField(n).defaultValue
                                             << fieldText(n, inputField(n).defaultValue, English);
    QTest::newRow("urea 40") << 5 << 40.0 << "40.00";
    QTest::newRow("creatinine 0.57") << 4 << 0.57 << "0.57";
    QTest::newRow("calcium 10.03") << 10 << 10.03 << "10.03";
    QTest::newRow("urine creatinine 0.01") << 8 << 0.01 << "0.01";
}

void TestUnits::noDriftOnSwitching()
{
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, conventional);
    RenalModel model;
    model.setField(field, value);
    // held is the value the model keeps after the first set, which is compared after the switches.
    const double held = model.field(field);
    // Five round trips make ten switches, so rounding added on each switch would build up and show
    // in the compare.
    for (int round = 0; round < 5; ++round) {
        model.setUnits(UnitSystem::Si);
        model.setUnits(UnitSystem::Conventional);
    }
    QCOMPARE(model.field(field), held);
    // The conventional text must also be unchanged, checked against a text fixed by the row.
    QCOMPARE(entryText(field, model.field(field), UnitSystem::Conventional, English), conventional);
}

void TestUnits::valueEnteredInSiIsKeptUnrounded()
{
    RenalModel model;
    model.setUnits(UnitSystem::Si);
    // 6.7 mmol/L of urea is 6.7 x 6.006 = 40.2402 mg/dL; shown 40.24 in
    // conventional units, held unrounded, and 6.7 again in SI.
    model.setShownField(5, 6.7);
    // The model holds each field in conventional units, so an SI entry is converted on the way in:
    // urea is multiplied by 6.006, and creatinine in µmol/L is divided by 88.4, as the last check
    // shows.
    QCOMPARE(model.field(5), 6.7 * 6.006);
    QCOMPARE(entryText(5, model.field(5), UnitSystem::Si, English), QStringLiteral("6.7"));
    model.setUnits(UnitSystem::Conventional);
    QCOMPARE(entryText(5, model.field(5), UnitSystem::Conventional, English), QStringLiteral("40.24"));
    QCOMPARE(model.field(5), 6.7 * 6.006);
    // A value with more decimals than the field holds is rounded as shown:
    // 128.4 umol/L is 128.
    model.setUnits(UnitSystem::Si);
    model.setShownField(4, 128.4);
    QCOMPARE(model.field(4), 128.0 / 88.4);
}

void TestUnits::sameEgfrInEitherSystem()
{
    RenalModel model;
    // reset(true) gives the example patient, as the expected ratio, from 45 and 145, shows.
    model.reset(true);
    model.calculate();
    const RenalResult conventional = model.result();
    model.setUnits(UnitSystem::Si);
    model.calculate();
    const RenalResult si = model.result();
    // Results 1 to 12 must be equal with ==: the units change only how results are shown, never
    // the numbers worked.
    for (int n = 1; n <= 12; ++n)
        QVERIFY(si.field(n) == conventional.field(n));
    QVERIFY(si.ckdEpi2021 == conventional.ckdEpi2021);
    QVERIFY(si.category == conventional.category);
    QCOMPARE(gfrCategoryName(si.category), QStringLiteral("G2"));
    // The example ratio, 45 x 100 / 145 = 31.03 mg/g = 3.51 mg/mmol, is A2 in both.
    QCOMPARE(si.stage, QStringLiteral("2 A2"));
    QCOMPARE(conventional.stage, QStringLiteral("2 A2"));
    // The ratio and calcium results, 9 and 12, are expected with a leading space; the eGFR texts
    // in the next test are expected without one.
    QCOMPARE(resultText(si, 9, UnitSystem::Si, English), QStringLiteral(" 3.51"));
    QCOMPARE(resultText(si, 9, UnitSystem::Conventional, English), QStringLiteral(" 31.03"));
    // Corrected calcium 9 + (4 - 4) x 0.8 = 9 mg/dL = 2.245509 mmol/L.
    QCOMPARE(resultText(si, 12, UnitSystem::Si, English), QStringLiteral(" 2.25"));
}

void TestUnits::patientEnteredInSi()
{
    // The example patient typed in SI as its fields show it (reference_values.py, print_si).
    RenalModel model;
    model.reset(true);
    model.setUnits(UnitSystem::Si);
    // These are the SI texts the fields show for the example patient: 128 and 6.7 as in siFields,
    // 12.82 for 145 / 11.312, 40 for 4 x 10, and 2.25 for 9 / 4.008.
    model.setShownField(4, 128);
    model.setShownField(5, 6.7);
    model.setShownField(8, 12.82);
    model.setShownField(9, 40);
    model.setShownField(10, 2.25);
    model.calculate();
    const RenalResult &r = model.result();
    // 62.05 is the CKD-EPI 2009 value that the batch data below gives for 128 µmol/L. From the
    // conventional 1.45 mg/dL it would be 61.95, so the rounded SI entry shifts the eGFR slightly.
    QCOMPARE(resultText(r, 8, UnitSystem::Si, English), QStringLiteral("62.05"));
    QCOMPARE(resultText(r, 4, UnitSystem::Si, English), QStringLiteral("58.96"));
    QCOMPARE(resultText(r, 6, UnitSystem::Si, English), QStringLiteral("59.29"));
    QCOMPARE(resultText(r, 10, UnitSystem::Si, English), QStringLiteral("73.68"));
    // The ratio is 45 / 12.82 = 3.51 mg/mmol, above 3, which is why the albuminuria alert is set.
    QCOMPARE(resultText(r, 9, UnitSystem::Si, English), QStringLiteral(" 3.51"));
    QCOMPARE(resultText(r, 12, UnitSystem::Si, English), QStringLiteral(" 2.25"));
    QCOMPARE(r.stage, QStringLiteral("2 A2"));
    QVERIFY(r.screening.albuminuria);
}

void TestUnits::reportUnitsLine_data()
{
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<double>("mgPerG");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("line");
    const QString conventional = QStringLiteral(
        "Units: conventional (creatinine, urea and calcium in mg/dL, albumin in g/dL, cystatin C and albuminuria "
        "in mg/L, ratio in mg/g).");
    const QString si = QStringLiteral(
        "Units: SI (creatinine in µmol/L, urea, calcium and urine creatinine in mmol/L, albumin in g/L, "
        "cystatin C and albuminuria in mg/L, ratio in mg/mmol).");
    // At 45 mg/g both systems agree: 45 / 8.84 = 5.09 mg/mmol is A2, like 45 mg/g, so the line
    // ends after the units.
    QTest::newRow("conventional, 45 mg/g") << UnitSystem::Conventional << 45.0 << false << conventional;
    QTest::newRow("si, 45 mg/g") << UnitSystem::Si << 45.0 << false << si;
    // 28 mg/g is A1 conventionally but 28 / 8.84 = 3.167 mg/mmol is A2 in SI, so the line adds a
    // sentence naming both categories, its own first.
    QTest::newRow("conventional, 28 mg/g")
        << UnitSystem::Conventional << 28.0 << false
        << conventional
               + QStringLiteral(" The ratio lies near a category limit: A1 with the limits of these units, A2 with "
                                "those of SI units.");
    QTest::newRow("si, 28 mg/g")
        << UnitSystem::Si << 28.0 << false
        << si
               + QStringLiteral(" The ratio lies near a category limit: A2 with the limits of these units, A1 with "
                                "those of conventional units.");
    QTest::newRow("si, 299.99 mg/g, Spanish")
        << UnitSystem::Si << 299.99 << true
        << QStringLiteral("Unidades: SI (creatinina en µmol/L, urea, calcio y creatinina en orina en mmol/L, "
                          "albúmina en g/L, cistatina C y albuminuria en mg/L, cociente en mg/mmol). El cociente "
                          "está cerca de un límite de categoría: A3 con los límites de estas unidades, A2 con los "
                          "de unidades convencionales.");
    // 30 mg/g is A2 conventionally and 3.39 mg/mmol, also A2, in SI, so no sentence is added.
    QTest::newRow("si, 30 mg/g") << UnitSystem::Si << 30.0 << false << si;
}

void TestUnits::reportUnitsLine()
{
    QFETCH(UnitSystem, units);
    QFETCH(double, mgPerG);
    QFETCH(bool, spanish);
    QFETCH(QString, line);
    const RenalResult result = stagedWithRatio(mgPerG, units);
    RenalInput in = examplePatient();
    // The input is cleared in the same way as in stagedWithRatio, so that the report describes the
    // same patient that was staged.
    in.albuminuria = 0;
    in.urineCreatinine = 0;
    const ReportTexts texts = reportTexts(in, result, English);
    const QStringList lines = reportLines(texts, spanish);
    // The units line is the report's fourth line. value returns an empty string if the report is
    // shorter, so a short report fails the compare instead of reading past the end.
    QCOMPARE(lines.value(3), line);
    if (units == UnitSystem::Si) {
        // The entries and the ratio in SI.
        QVERIFY(lines.contains(QStringLiteral("Urea: 6.7 mmol/L.")));
        // filter keeps each line containing the text, so exactly one line may show creatinine in
        // µmol/L and exactly one may show a ratio in mg/mmol.
        QVERIFY(lines.filter(QStringLiteral("128 µmol/L.")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral(" mg/mmol (")).size() == 1);
    }
}

// A ratio typed in either system is compared with that system's limits as
// written, whatever the urine values: in SI 3 and 30 mg/mmol (KDIGO 2012: A1
// below 3, A2 3 to 30, A3 above 30; the alert above 3), never after a
// conversion to mg/g and back (1 mmol/L of creatinine is 11.312 mg/dL, 1
// mg/mmol 8.84 mg/g: 30 mg/mmol would come back as 30.0006); conventionally
// the screen's whole mg/g (A1 up to 29, A2 30 to 299, A3 from 300; the alert
// above 30). Each ratio is worked by hand: albuminuria / urine creatinine.
void TestUnits::limitsAsTyped_data()
{
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<double>("albuminuria");     // mg/L
    QTest::addColumn<double>("urineCreatinine"); // mmol/L in SI, mg/dL conventionally
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QString>("otherCategory"); // in the other system

    const UnitSystem si = UnitSystem::Si;
    const UnitSystem conventional = UnitSystem::Conventional;
    // SI: ratio = albuminuria / creatinine, mg/mmol. In mg/g the same ratio
    // is x 8.84 (26.4, 26.5, 265.1, 265.2: A1, A1, A2, A2 conventionally).
    QTest::newRow("si 2.99 mg/mmol") << si << 2.99 << 1.0 << "A1" << false << "A1";
    QTest::newRow("si 3.0 mg/mmol") << si << 3.0 << 1.0 << "A2" << false << "A1";
    // 33 / 11 = 3 exactly, so a ratio worked from other inputs must land on the same limit as one
    // typed as 3 over 1.
    QTest::newRow("si 3.0 mg/mmol as 33/11") << si << 33.0 << 11.0 << "A2" << false << "A1";
    QTest::newRow("si 29.99 mg/mmol") << si << 29.99 << 1.0 << "A2" << true << "A2";
    QTest::newRow("si 30.0 mg/mmol") << si << 30.0 << 1.0 << "A2" << true << "A2";
    // 45.6 / 1.52 and 600 / 20 both give exactly 30, the inclusive top of A2.
    QTest::newRow("si 30.0 mg/mmol as 45.6/1.52") << si << 45.6 << 1.52 << "A2" << true << "A2";
    QTest::newRow("si 30.0 mg/mmol as 600/20") << si << 600.0 << 20.0 << "A2" << true << "A2";
    // 30.01 mg/mmol is A3 in SI, but 30.01 x 8.84 = 265.29 mg/g is A2 conventionally, so the
    // report names both.
    QTest::newRow("si 30.01 mg/mmol") << si << 30.01 << 1.0 << "A3" << true << "A2";
    // Conventional: ratio = albuminuria x 100 / creatinine, mg/g; with 100
    // mg/dL the albuminuria itself. In mg/mmol / 8.84 (3.38, 3.39, 33.93, 33.94).
    QTest::newRow("conventional 29.9 mg/g") << conventional << 29.9 << 100.0 << "A1" << false << "A2";
    QTest::newRow("conventional 30 mg/g") << conventional << 30.0 << 100.0 << "A2" << false << "A2";
    QTest::newRow("conventional 299.9 mg/g") << conventional << 299.9 << 100.0 << "A2" << true << "A3";
    QTest::newRow("conventional 300 mg/g") << conventional << 300.0 << 100.0 << "A3" << true << "A3";
}

void TestUnits::limitsAsTyped()
{
    QFETCH(UnitSystem, units);
    QFETCH(double, albuminuria);
    QFETCH(double, urineCreatinine);
    QFETCH(QString, category);
    QFETCH(bool, alert);
    QFETCH(QString, otherCategory);

    // The window: typed into the data entry in the units shown.
    RenalModel model;
    model.reset(true);
    model.setUnits(units);
    // Field 7 is albuminuria and field 8 is urine creatinine, typed in the units shown, as
    // setShownField takes them.
    model.setShownField(7, albuminuria);
    model.setShownField(8, urineCreatinine);
    model.calculate();
    const RenalResult &r = model.result();
    // The example patient is G2 whatever the ratio.
    QCOMPARE(r.stage, QStringLiteral("2 ") + category);
    QCOMPARE(r.screening.albuminuria, alert);

    // The report: each system's category, and the line naming both only
    // when they differ.
    const ReportTexts texts = reportTexts(model.calculationInput(), r, English);
    QCOMPARE(texts.albuminuriaCategory, category);
    QCOMPARE(texts.otherAlbuminuriaCategory, otherCategory);
    const QString line = reportLines(texts, false).value(3);
    // The near-limit sentence appears exactly when the two systems' categories differ, and never
    // otherwise.
    QCOMPARE(line.contains(QLatin1String("near a category limit")), category != otherCategory);

    // The ratio shown in the units typed, on the results and in the report.
    const double ratio = units == UnitSystem::Si ? albuminuria / urineCreatinine : albuminuria;
    // trimmed drops the leading space the ratio text carries; number with 'f' and 2 gives two
    // decimals with a point, as the English locale does.
    QCOMPARE(resultText(r, 9, units, English).trimmed(), QString::number(ratio, 'f', 2));
}

// A ratio set by hand on the slider in mg/mmol is compared as set.
void TestUnits::handRatioInSiAsSet_data()
{
    QTest::addColumn<double>("ratio"); // mg/mmol
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("alert");
    QTest::newRow("2.99") << 2.99 << "2 A1" << false;
    QTest::newRow("3.00") << 3.0 << "2 A2" << false;
    QTest::newRow("30.00") << 30.0 << "2 A2" << true;
    QTest::newRow("30.01") << 30.01 << "2 A3" << true;
}

void TestUnits::handRatioInSiAsSet()
{
    QFETCH(double, ratio);
    QFETCH(QString, stage);
    QFETCH(bool, alert);
    RenalModel model;
    model.reset(true);
    model.setUnits(UnitSystem::Si);
    // A first calculation is run before the hand ratio is applied, which here is taken in mg/mmol
    // because the model is in SI.
    model.calculate();
    model.applyShownHandRatio(ratio);
    QCOMPARE(model.result().stage, stage);
    QCOMPARE(model.result().screening.albuminuria, alert);
    // A later calculation takes the same ratio (both urine inputs are now 0).
    model.calculate();
    QVERIFY(model.result().ratioFromManual);
    QCOMPARE(model.result().stage, stage);
    QCOMPARE(model.result().screening.albuminuria, alert);
}

// The batch compares the ratio of each row in the units of the run, as
// typed: the example patient (G2 in either system: CKD-EPI 2009 62.05 from
// 128 umol/L, or 61.95 from 1.45 mg/dL) with each boundary ratio, worked by
// hand as albuminuria / urine creatinine (x 100 conventionally).
void TestUnits::batchLimitsAsTyped_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("acr");
    QTest::addColumn<QByteArray>("stage");
    QTest::addColumn<QByteArray>("alert");
    // Each template follows the header's column order, with %1 for albuminuria and %2 for urine
    // creatinine. The SI row uses the example's SI texts, 128, 6.7, 40 and 2.25; the conventional
    // row uses 1.45, 40, 4 and 9.
    const QByteArray si = "A,35,75,1.75,128,6.7,0.98,%1,%2,40,2.25,M,0";
    const QByteArray conventional = "A,35,75,1.75,1.45,40,0.98,%1,%2,4,9,M,0";
    // The pattern is taken by value, so replace edits a copy and the template stays intact for the
    // next row.
    auto row = [](QByteArray pattern, const char *albuminuria, const char *creatinine) {
        return pattern.replace("%1", albuminuria).replace("%2", creatinine);
    };
    QTest::newRow("si 2.99") << "si" << row(si, "2.99", "1") << QByteArray("2.99") << QByteArray("2 A1")
                             << QByteArray("0");
    QTest::newRow("si 3.0") << "si" << row(si, "3", "1") << QByteArray("3.00") << QByteArray("2 A2") << QByteArray("0");
    QTest::newRow("si 3.0 as 33/11") << "si" << row(si, "33", "11") << QByteArray("3.00") << QByteArray("2 A2")
                                     << QByteArray("0");
    QTest::newRow("si 29.99") << "si" << row(si, "29.99", "1") << QByteArray("29.99") << QByteArray("2 A2")
                              << QByteArray("1");
    // The creatinine is written "1.00" to check that trailing zeros read the same as "1" would.
    QTest::newRow("si 30.0") << "si" << row(si, "30", "1.00") << QByteArray("30.00") << QByteArray("2 A2")
                             << QByteArray("1");
    QTest::newRow("si 30.0 as 45.6/1.52") << "si" << row(si, "45.6", "1.52") << QByteArray("30.00")
                                          << QByteArray("2 A2") << QByteArray("1");
    // Conventionally the ratio is albuminuria x 100 / 100, so the acr column shows the albuminuria
    // itself to two decimals.
    QTest::newRow("conventional 29.9") << "conventional" << row(conventional, "29.9", "100") << QByteArray("29.90")
                                       << QByteArray("2 A1") << QByteArray("0");
    QTest::newRow("conventional 30") << "conventional" << row(conventional, "30", "100") << QByteArray("30.00")
                                     << QByteArray("2 A2") << QByteArray("0");
    QTest::newRow("conventional 299.9") << "conventional" << row(conventional, "299.9", "100")
                                        << QByteArray("299.90") << QByteArray("2 A2") << QByteArray("1");
    QTest::newRow("conventional 300") << "conventional" << row(conventional, "300", "100") << QByteArray("300.00")
                                      << QByteArray("2 A3") << QByteArray("1");
}

void TestUnits::batchLimitsAsTyped()
{
    QFETCH(QString, units);
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, acr);
    QFETCH(QByteArray, stage);
    QFETCH(QByteArray, alert);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // XDG_DATA_HOME points into the temporary directory, so anything the run stores or looks up
    // under the user data directory stays inside a directory removed when home is destroyed.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QBuffer in;
    // The input is the CSV header followed by the single row under test.
    in.setData("id,age,weight,height,creatinine,urea,cystatin_c,albuminuria,urine_creatinine,albumin,calcium,sex,"
               "afro\n"
               + row + "\n");
    in.open(QIODevice::ReadOnly);
    QByteArray results;
    QBuffer out(&results);
    out.open(QIODevice::WriteOnly);
    QStringList err;
    app::CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    // Error lines are collected in a list so the test can require that there are none.
    streams.err = [&err](const QString &line) { err << line; };
    // The batch file "-" makes the run read the CSV from the in buffer and write its results to
    // out; an exit code of 0 means success.
    QCOMPARE(runCommandLine(QStringList{"--batch", "-", "--units", units}, streams), 0);
    QCOMPARE(err, QStringList());
    // The first output line holds the column names and the second holds the row's results. Cells
    // are found by name, so the column order does not matter, and a missing column gives index -1
    // and an empty cell, which fails the compare.
    const QList<QByteArray> lines = results.split('\n');
    const QList<QByteArray> names = lines.value(0).split(',');
    const QList<QByteArray> cells = lines.value(1).split(',');
    // The cell count must match the header's count, so a short or padded row fails before any cell
    // is read.
    QCOMPARE(cells.size(), names.size());
    QCOMPARE(cells.value(names.indexOf("acr")), acr);
    QCOMPARE(cells.value(names.indexOf("stage")), stage);
    QCOMPARE(cells.value(names.indexOf("albuminuria_alert")), alert);
}

// Creates a main that runs the case with a non-GUI application object. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
