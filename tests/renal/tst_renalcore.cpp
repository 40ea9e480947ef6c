// Renal calculator core: equations, failures, number formats, staging, the
// ratio slider scale, the screening check, the data-entry conversions and the
// clipboard report. Expected numbers come from tests/renal/reference_values.py
// (python3, the published equations written out independently) or by hand
// where noted.

#include "defaultpatient.h"

#include "renal/core/dataentry.h"
#include "renal/core/renalcore.h"
#include "renal/core/renalformat.h"
#include "renal/core/renalmodel.h"
#include "renal/core/report.h"
#include "renal/core/staging.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace renal;

// Registers these enums with Qt's meta-type system so QVariant can hold them. QTest::addColumn and
// QFETCH need that for every column type, and the data functions below use each of these as a
// column.
Q_DECLARE_METATYPE(renal::Pattern)
Q_DECLARE_METATYPE(renal::FlowPath)
Q_DECLARE_METATYPE(renal::AdultEquation)
Q_DECLARE_METATYPE(renal::Gap)
Q_DECLARE_METATYPE(renal::GfrCategory)

namespace {

// The reference locale for every expected text. It is passed explicitly to the formatting calls,
// and initTestCase also makes it the process default.
const QLocale English(QLocale::English, QLocale::UnitedStates);
// Used in the formatting, reading, data-entry and shown-text staging rows. It checks that a comma
// decimal point survives both writing and reading back.
const QLocale German(QLocale::German, QLocale::Germany); // decimal comma, "." groups
// Decimal comma, "." groups, but by itself leaves four-digit numbers ungrouped.
const QLocale Spanish(QLocale::Spanish, QLocale::Spain);

// Builds the example patient that most rows start from. Fields 1 to 10 follow the order set here:
// age, weight, height, serum creatinine, urea, cystatin C, albuminuria, urine creatinine, albumin,
// calcium. fieldTable checks this order against the field table's defaults, and
// modelHoldsInputsAsShown checks it against the model's reset values. Sex and the Afro-American
// flag are parameters because the equation rows need all four combinations of the same
// measurements.
RenalInput defaultPatient(Sex sex = Sex::Male, bool afro = false)
{
    RenalInput in;
    in.age = 35;
    in.weight = 75;
    in.height = 1.75;
    in.serumCreatinine = 1.45;
    in.urea = 40;
    in.cystatinC = 0.98;
    // Albuminuria 45 over urine creatinine 145 gives the ratio 45 x 100 / 145 = 31.03 mg/g. The
    // staging rows place that in A2 (30 up to under 300), so every unchanged default patient
    // stages A2.
    in.albuminuria = 45;
    in.urineCreatinine = 145;
    in.albumin = 4;
    in.calcium = 9;
    in.sex = sex;
    in.afroAmerican = afro;
    return in;
}

// Applies "field=value" changes to the default patient.
RenalInput patientWith(const QString &changes)
{
    // Each space-separated change "eN=value" sets field N through setField. For example, "e1=60
    // e4=2.4" makes a man of 60 with creatinine 2.4 and keeps all other defaults. An empty string
    // returns the default patient unchanged.
    RenalInput in = defaultPatient();
    // SkipEmptyParts makes an empty string, doubled blanks and the trailing blank of the child
    // prefix in gradingAndItsGaps produce no change at all.
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = change.split(QLatin1Char('='));
        const QString key = parts.value(0);
        const double value = parts.value(1).toDouble();
        // Here 0 means male and any other number means female, so "sex=1" in the rows selects a
        // woman or girl.
        if (key == QLatin1String("sex"))
            in.sex = value == 0 ? Sex::Male : Sex::Female;
        else if (key == QLatin1String("afro"))
            in.afroAmerican = value != 0;
        else
            in.setField(key.mid(1).toInt(), value);
    }
    return in;
}

} // namespace

// Each private slot is one Qt Test function. A slot ending in _data fills the table of rows that
// the slot of the same name then runs once per row, reading the columns back with QFETCH.
class TestRenalCore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, and so before every data row, which makes the
    // warning rule apply to each of them.
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    // QtTest runs initTestCase once before all tests. It fixes the default locale so that any text
    // formatted without an explicit locale still matches the English expectations.
    void initTestCase() { QLocale::setDefault(English); }

    void powerRule_data();
    void powerRule();

    void equations_data();
    void equations();
    void afroAmericanFactors();
    void raceFreeAndPaediatricEquations_data();
    void raceFreeAndPaediatricEquations();
    void ckidU25Constants_data();
    void ckidU25Constants();
    void ekfcCreatinineQ_data();
    void ekfcCreatinineQ();
    void kfreRisk_data();
    void kfreRisk();
    void kfreThroughTheCalculation_data();
    void kfreThroughTheCalculation();
    void kfreRoundingBoundaries_data();
    void kfreRoundingBoundaries();
    void gradingAndItsGaps_data();
    void gradingAndItsGaps();
    void confirmationWithCystatinC_data();
    void confirmationWithCystatinC();
    void settingWords();
    void stagingEquation_data();
    void stagingEquation();
    void noCreatinineNoEgfrAlert();

    void failures_data();
    void failures();

    void manualRatioStandsIn();
    void modelHoldsInputsAsShown();
    void modelStagesAHandSetRatioAsABatchWould();
    void modelKeepsTheTimeAndTheRegion();

    void formats_data();
    void formats();
    void reading_data();
    void reading();

    void staging_data();
    void staging();
    void stagingThroughShownText_data();
    void stagingThroughShownText();
    void stageFromCalculation_data();
    void stageFromCalculation();
    void kdigoCells();

    void sliderScale_data();
    void sliderScale();

    void screening_data();
    void screening();

    void dataEntry_data();
    void dataEntry();
    void fieldTable();

    void reportDefaultPatient_data();
    void reportDefaultPatient();
    void reportBeforeCalculation();
    void reportFurtherLines_data();
    void reportFurtherLines();
    void reportMarksHandSetRatio();
    void reportKeepsTheDecimalsOfAnAge();
};

// Rows for power, which returns an empty optional instead of a number when the result would not be
// finite or defined. That happens for a zero base with a negative exponent, a negative base with a
// fractional exponent, an overflow or a NaN input. A zero base with a zero exponent gives 1, as
// any base does. The expected column is ignored on failing rows.
void TestRenalCore::powerRule_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("exponent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");
    // By hand.
    QTest::newRow("zero base, positive exponent") << 0.0 << 0.318 << true << 0.0;
    QTest::newRow("zero base, negative exponent") << 0.0 << -1.154 << false << 0.0;
    QTest::newRow("zero base, zero exponent") << 0.0 << 0.0 << true << 1.0;
    QTest::newRow("any base, zero exponent") << 7.5 << 0.0 << true << 1.0;
    QTest::newRow("square root") << 16.0 << 0.5 << true << 4.0;
    QTest::newRow("reciprocal") << 4.0 << -1.0 << true << 0.25;
    QTest::newRow("negative base") << -2.0 << 0.5 << false << 0.0;
    QTest::newRow("overflow") << 1e300 << 10.0 << false << 0.0;
    QTest::newRow("not a number") << std::nan("") << 1.0 << false << 0.0;
    // python3: 1.45 ** -1.154
    QTest::newRow("fractional") << 1.45 << -1.154 << true << 0.6513004;
}

// The tolerance of 1e-6 matches the seven decimals of the fractional reference. When the check
// fails, the message prints the value to 12 significant digits.
void TestRenalCore::powerRule()
{
    QFETCH(double, base);
    QFETCH(double, exponent);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    const std::optional<double> value = power(base, exponent);
    QCOMPARE(value.has_value(), ok);
    if (ok)
        QVERIFY2(std::fabs(*value - expected) < 1e-6, qPrintable(QString::number(*value, 'g', 12)));
}

// Builds 48 rows: four patients (each sex, with and without the Afro-American flag) times the
// twelve result fields S01 to S12. Each row holds the unrounded reference value and the exact
// English text the screens show for it.
void TestRenalCore::equations_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<bool>("afro");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("shown");

    // python3 tests/renal/reference_values.py, default patient; the shown
    // texts are those of the shared default patient.
    struct Row { const char *patient; int sex; bool afro; double v[12]; };
    // In each row, v[n - 1] is result field n. The first column equals 75 / 1.75^2 and the ninth
    // is the ratio 4500 / 145, so neither depends on sex or race. The last column stays at 9.0
    // because an albumin of 4 leaves the calcium unchanged (see the albumin 0 failure row). The
    // CKD-EPI 2009 value in column 8 is 61.95 for the man and 46.54 for the woman.
    const Row rows[] = {
        {"male", 0, false,
         {24.489796, 68.568748, 1.903137, 58.863822, 75.431034, 59.266232, 55.382628, 61.948114,
          31.034483, 73.619763, 88.284357, 9.0}},
        {"female", 1, false,
         {24.489796, 58.283436, 1.903137, 43.676956, 64.116379, 45.160869, 41.093910, 46.539338,
          31.034483, 61.336977, 82.281021, 9.0}},
        {"male afro", 0, true,
         {24.489796, 68.568748, 1.903137, 71.225225, 75.431034, 69.934154, 67.012980, 71.797864,
          31.034483, 79.509344, 88.284357, 9.0}},
        {"female afro", 1, true,
         {24.489796, 58.283436, 1.903137, 52.849117, 64.116379, 53.289826, 49.723631, 53.939093,
          31.034483, 66.243935, 82.281021, 9.0}},
    };
    for (const Row &row : rows) {
        // The shown texts come from the shared helper, so these rows and the report tests agree on
        // one rounding of the same patient.
        const QStringList shown = defaultpatient::shownResults(row.sex == 1, row.afro);
        for (int n = 1; n <= 12; ++n)
            QTest::addRow("%s S%02d", row.patient, n) << row.sex << row.afro << n << row.v[n - 1] << shown[n - 1];
    }
}

void TestRenalCore::equations()
{
    QFETCH(int, sex);
    QFETCH(bool, afro);
    QFETCH(int, field);
    QFETCH(double, expected);
    QFETCH(QString, shown);
    // A tolerance of 5e-6 fits the six decimals of the reference. The second check goes through
    // resultText to catch rounding or grouping differences that a numeric match would miss.
    const RenalResult r = calculate(defaultPatient(sex ? Sex::Female : Sex::Male, afro));
    QVERIFY(r.field(field).has_value());
    QVERIFY2(std::fabs(*r.field(field) - expected) < 5e-6,
             qPrintable(QString::number(*r.field(field), 'f', 8)));
    QCOMPARE(resultText(r, field, English), shown);
}

// Divides each race-adjusted result by the plain one for the same man. Because the quotient must
// equal the factor to 1e-12, the flag may only multiply an otherwise identical computation. Field
// 11 must be bit-identical, so it carries no race term. The two stage checks tie the default
// values to their categories: 61.95 is G2 and 46.54 is G3a, both with the A2 of 31.03.
void TestRenalCore::afroAmericanFactors()
{
    const RenalResult plain = calculate(defaultPatient());
    const RenalResult afro = calculate(defaultPatient(Sex::Male, true));
    auto ratio = [&](int n) { return *afro.field(n) / *plain.field(n); };
    QVERIFY(std::fabs(ratio(4) - 1.21) < 1e-12);
    QVERIFY(std::fabs(ratio(7) - 1.21) < 1e-12);
    QVERIFY(std::fabs(ratio(6) - 1.18) < 1e-12);
    QVERIFY(std::fabs(ratio(8) - 1.159) < 1e-12);
    QVERIFY(std::fabs(ratio(10) - 1.08) < 1e-12);
    QCOMPARE(*afro.field(11), *plain.field(11));
    QCOMPARE(plain.stage, QStringLiteral("2 A2"));
    QCOMPARE(calculate(defaultPatient(Sex::Female)).stage, QStringLiteral("3a A2"));
}

// Chooses which standalone equation a row of raceFreeAndPaediatricEquations checks, and which
// member of the calculated result must hold the same value.
enum Equation { Epi2021, Epi2021CrCys, U25Cr, U25Cys, Epi2009, Epi2012CrCys, Epi2012Cys, EkfcCr, EkfcCys, EkfcCrCys };
Q_DECLARE_METATYPE(Equation)

void TestRenalCore::raceFreeAndPaediatricEquations_data()
{
    // These columns are the equation to run, the patient changes in patientWith syntax, and the
    // expected eGFR.
    QTest::addColumn<Equation>("equation");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<double>("expected"); // NaN: no value

    // python3 tests/renal/reference_values.py (print_new_equations), written
    // from the papers independently of the program; the two CKiD U25 examples
    // (51.6 and 64.2, 32.5 and 46.1) are worked examples checked by hand.
    const double none = std::nan("");
    // CKD-EPI 2021 creatinine: below and above the knot (0.9 male, 0.7 female).
    QTest::newRow("2021 cr male below knot") << Epi2021 << "e1=35 e4=0.7" << 123.229506;
    QTest::newRow("2021 cr male above knot") << Epi2021 << "e1=35 e4=1.45" << 64.446968;
    QTest::newRow("2021 cr female below knot") << Epi2021 << "e1=35 e4=0.5 sex=1" << 125.357536;
    QTest::newRow("2021 cr female above knot") << Epi2021 << "e1=35 e4=1.2 sex=1" << 60.538791;
    QTest::newRow("2021 cr male at knot, 70") << Epi2021 << "e1=70 e4=0.9" << 91.879329;
    QTest::newRow("2021 cr female at knot, 70") << Epi2021 << "e1=70 e4=0.7 sex=1" << 92.981881;
    // The same man as the row above with the flag set gives the identical value, so the flag has
    // no effect on the 2021 equation.
    QTest::newRow("2021 cr race-free") << Epi2021 << "e1=35 e4=1.45 afro=1" << 64.446968;
    QTest::newRow("2021 cr creatinine 0") << Epi2021 << "e4=0" << none;
    // CKD-EPI 2021 creatinine-cystatin C: each marker below and above its knot.
    QTest::newRow("2021 cr-cys male both below") << Epi2021CrCys << "e4=0.7 e6=0.6" << 133.970349;
    QTest::newRow("2021 cr-cys male both above") << Epi2021CrCys << "e4=1.45 e6=1.2" << 66.261522;
    QTest::newRow("2021 cr-cys male cr below cys above") << Epi2021CrCys << "e4=0.7 e6=1.2" << 89.054214;
    QTest::newRow("2021 cr-cys male cr above cys below") << Epi2021CrCys << "e4=1.45 e6=0.6" << 99.681741;
    QTest::newRow("2021 cr-cys female both below") << Epi2021CrCys << "e4=0.5 e6=0.6 sex=1" << 133.943058;
    QTest::newRow("2021 cr-cys female both above") << Epi2021CrCys << "e4=1.2 e6=1.4 sex=1" << 54.718993;
    QTest::newRow("2021 cr-cys female cr below cys above") << Epi2021CrCys << "e4=0.5 e6=1.4 sex=1" << 78.973502;
    QTest::newRow("2021 cr-cys female cr above cys below") << Epi2021CrCys << "e4=1.2 e6=0.6 sex=1" << 92.806182;
    QTest::newRow("2021 cr-cys race-free") << Epi2021CrCys << "e4=1.45 e6=1.2 afro=1" << 66.261522;
    // The unchanged default patient: 77.57 is also the confirmation value that
    // confirmationWithCystatinC expects when CKD-EPI 2021 is chosen.
    QTest::newRow("2021 cr-cys default patient") << Epi2021CrCys << "" << 77.569417;
    QTest::newRow("2021 cr-cys cystatin 0") << Epi2021CrCys << "e6=0" << none;
    QTest::newRow("2021 cr-cys creatinine 0") << Epi2021CrCys << "e4=0" << none;
    // CKiD U25: worked examples (boy of 11, girl of 15).
    QTest::newRow("U25 cr boy 11") << U25Cr << "e1=11 e3=1.2 e4=0.9 e6=1.3" << 51.587302;
    QTest::newRow("U25 cys boy 11") << U25Cys << "e1=11 e3=1.2 e4=0.9 e6=1.3" << 64.204950;
    QTest::newRow("U25 cr girl 15") << U25Cr << "e1=15 e3=1.6 e4=1.9 e6=1.6 sex=1" << 32.546215;
    QTest::newRow("U25 cys girl 15") << U25Cys << "e1=15 e3=1.6 e4=1.9 e6=1.6 sex=1" << 46.142771;
    // Outside ages 1 to 25, or an input 0: no value.
    QTest::newRow("U25 cr age 0") << U25Cr << "e1=0 e3=1.4 e4=0.9" << none;
    QTest::newRow("U25 cys age 0") << U25Cys << "e1=0 e6=1.1" << none;
    QTest::newRow("U25 cr age 26") << U25Cr << "e1=26 e3=1.4 e4=0.9" << none;
    QTest::newRow("U25 cys age 26") << U25Cys << "e1=26 e6=1.1" << none;
    QTest::newRow("U25 cr height 0") << U25Cr << "e1=10 e3=0 e4=0.9" << none;
    QTest::newRow("U25 cr creatinine 0") << U25Cr << "e1=10 e3=1.4 e4=0" << none;
    QTest::newRow("U25 cys cystatin 0") << U25Cys << "e1=10 e6=0" << none;
    // CKD-EPI 2009 and 2012 below their knots (python3 results()).
    QTest::newRow("2009 cr male below knot") << Epi2009 << "e1=35 e4=0.7" << 122.264728;
    QTest::newRow("2009 cr female below knot") << Epi2009 << "e1=35 e4=0.5 sex=1" << 125.391100;
    QTest::newRow("2012 cr-cys female both below") << Epi2012CrCys << "e1=35 e4=0.5 e6=0.6 sex=1" << 132.909845;
    QTest::newRow("2012 cys male below 0.8") << Epi2012Cys << "e1=35 e6=0.6" << 133.435969;
    // The man of 84 whose 59.997 is shown 60.00 (gradingAndItsGaps stages it).
    QTest::newRow("2009 cr man of 84") << Epi2009 << "e1=84 e4=1.12" << 59.997146;

    // EKFC creatinine (print_ekfc_and_kfre): each age and sex on both sides
    // of Scr/Q = 1; the exact age sets Q from 2 up to and including 25 years.
    struct Ekfc { double age; bool female; double below; double belowValue; double above; double aboveValue; };
    // Each row gives an age and sex, a creatinine below Q with its eGFR, and one above Q with its
    // eGFR. The rows for 26 and 40 are identical and those for 41 are lower, so the age term only
    // starts after 40. The 80-year rows show how far it then falls.
    const Ekfc ekfcRows[] = {
        {2, false, 0.19, 125.662454, 0.47, 67.068668},      {2, true, 0.18, 125.600606, 0.44, 67.859991},
        {10, false, 0.32, 126.582962, 0.80, 67.992424},     {10, true, 0.31, 125.980177, 0.77, 67.352655},
        {17.99, false, 0.49, 126.544074, 1.23, 67.606566},  {17.99, true, 0.41, 126.045359, 1.01, 68.109872},
        {18, false, 0.49, 126.556693, 1.23, 67.630269},     {18, true, 0.41, 126.052158, 1.01, 68.122787},
        {25, false, 0.55, 126.398938, 1.37, 67.925099},     {25, true, 0.42, 126.845551, 1.06, 67.758610},
        {26, false, 0.54, 126.708654, 1.36, 67.662428},     {26, true, 0.42, 126.562762, 1.05, 67.954288},
        {40, false, 0.54, 126.708654, 1.36, 67.662428},     {40, true, 0.42, 126.562762, 1.05, 67.954288},
        {41, false, 0.54, 125.441568, 1.36, 66.985804},     {41, true, 0.42, 125.297135, 1.05, 67.274745},
        {80, false, 0.54, 84.764511, 1.36, 45.264254},      {80, true, 0.42, 84.666914, 1.05, 45.459499},
    };
    for (const Ekfc &row : ekfcRows) {
        const char *sex = row.female ? "female" : "male";
        // The age is printed with two decimals so that "17.99" and "18.00" stay distinct row
        // names.
        QTest::addRow("EKFC cr %s %.2f below Q", sex, row.age)
            << EkfcCr << QStringLiteral("e1=%1 e4=%2 sex=%3").arg(row.age).arg(row.below).arg(row.female)
            << row.belowValue;
        QTest::addRow("EKFC cr %s %.2f above Q", sex, row.age)
            << EkfcCr << QStringLiteral("e1=%1 e4=%2 sex=%3").arg(row.age).arg(row.above).arg(row.female)
            << row.aboveValue;
    }
    // EKFC cystatin C: Q 0.83 under 50, 0.83 + 0.005 (age - 50) from 50; no sex term.
    QTest::newRow("EKFC cys 49.99 below Q") << EkfcCys << "e1=49.99 e6=0.6" << 107.739203;
    QTest::newRow("EKFC cys 49.99 above Q") << EkfcCys << "e1=49.99 e6=1.5" << 49.665683;
    QTest::newRow("EKFC cys 50 below Q") << EkfcCys << "e1=50 e6=0.6" << 107.728376;
    QTest::newRow("EKFC cys 50 above Q") << EkfcCys << "e1=50 e6=1.5" << 49.660692;
    QTest::newRow("EKFC cys 70 below Q") << EkfcCys << "e1=70 e6=0.6" << 91.399194;
    QTest::newRow("EKFC cys 70 above Q") << EkfcCys << "e1=70 e6=1.5" << 46.200104;
    // A woman of 70 gets exactly the man's value, which confirms that the cystatin C equation has
    // no sex term.
    QTest::newRow("EKFC cys 70 woman") << EkfcCys << "e1=70 e6=1.5 sex=1" << 46.200104;
    QTest::newRow("EKFC cr-cys default patient") << EkfcCrCys << "" << 75.916787;
    QTest::newRow("EKFC cr default patient, race-free") << EkfcCr << "afro=1" << 62.928162;
    // Under 2 years, or an input 0: no value.
    QTest::newRow("EKFC cr 1.99") << EkfcCr << "e1=1.99 e4=0.19" << none;
    QTest::newRow("EKFC cys 1.99") << EkfcCys << "e1=1.99 e6=0.6" << none;
    QTest::newRow("EKFC cr-cys 1.99") << EkfcCrCys << "e1=1.99 e4=0.19 e6=0.6" << none;
    QTest::newRow("EKFC cr creatinine 0") << EkfcCr << "e4=0" << none;
    QTest::newRow("EKFC cys cystatin 0") << EkfcCys << "e6=0" << none;
    QTest::newRow("EKFC cr-cys cystatin 0") << EkfcCrCys << "e6=0" << none;
    QTest::newRow("EKFC cr-cys creatinine 0") << EkfcCrCys << "e4=0" << none;

    // Both age bands, both sexes: 1.40 m, Scr 0.90, Scys 1.10.
    struct Row { int age; bool female; double cr; double cys; };
    // One child of 1.40 m with creatinine 0.90 and cystatin C 1.10 at different ages. The values
    // for 18 and 25 are the same because both constants are fixed from 18.
    const Row rows[] = {
        {1, false, 55.575615, 68.015457},  {1, true, 51.443070, 69.515756},
        {11, false, 60.185185, 75.878577}, {11, true, 55.709877, 72.346976},
        {12, false, 60.666667, 76.713241}, {12, true, 56.155556, 72.636364},
        {15, false, 69.230745, 79.272727}, {15, true, 60.120091, 67.116757},
        {17, false, 75.601704, 73.057745}, {17, true, 62.917419, 63.672057},
        {18, false, 79.022222, 70.090909}, {18, true, 64.400000, 62.090909},
        {25, false, 79.022222, 70.090909}, {25, true, 64.400000, 62.090909},
    };
    for (const Row &row : rows) {
        const QString patient = QStringLiteral("e1=%1 e3=1.4 e4=0.9 e6=1.1 sex=%2").arg(row.age).arg(row.female);
        const char *sex = row.female ? "girl" : "boy";
        QTest::addRow("U25 cr %s %d", sex, row.age) << U25Cr << patient << row.cr;
        QTest::addRow("U25 cys %s %d", sex, row.age) << U25Cys << patient << row.cys;
    }
}

// Runs the equation both on its own and through calculate. The final QCOMPARE of the two optionals
// requires calculate to store exactly what the standalone function returns, including an empty
// value when the function refuses.
void TestRenalCore::raceFreeAndPaediatricEquations()
{
    QFETCH(Equation, equation);
    QFETCH(QString, patient);
    QFETCH(double, expected);
    const RenalInput in = patientWith(patient);
    std::optional<double> value;
    const RenalResult r = calculate(in);
    std::optional<double> inResult;
    // Every enumerator has a case, so value and inResult are always assigned before use.
    switch (equation) {
    case Epi2021: value = ckdEpi2021(in); inResult = r.ckdEpi2021; break;
    case Epi2021CrCys: value = ckdEpi2021CreatinineCystatin(in); inResult = r.ckdEpi2021CreatCys; break;
    case U25Cr: value = ckidU25Creatinine(in); inResult = r.ckidU25Creatinine; break;
    case U25Cys: value = ckidU25Cystatin(in); inResult = r.ckidU25Cystatin; break;
    case Epi2009: value = ckdEpi2009(in); inResult = r.ckdEpi2009; break;
    case Epi2012CrCys: value = ckdEpiCreatinineCystatin(in); inResult = r.ckdEpiCreatCys; break;
    case Epi2012Cys: value = ckdEpiCystatin(in); inResult = r.ckdEpiCys; break;
    case EkfcCr: value = ekfcCreatinine(in); inResult = r.ekfcCreatinine; break;
    case EkfcCys: value = ekfcCystatin(in); inResult = r.ekfcCystatin; break;
    case EkfcCrCys: value = ekfcCreatinineCystatin(in); inResult = r.ekfcCreatCys; break;
    }
    // On a "no value" row both must be empty; an eGFR of 0 in their place would fail here.
    if (std::isnan(expected)) {
        QVERIFY(!value.has_value());
        QVERIFY(!inResult.has_value());
        return;
    }
    QVERIFY(value.has_value());
    QVERIFY2(std::fabs(*value - expected) < 5e-6, qPrintable(QString::number(*value, 'f', 8)));
    QCOMPARE(inResult, value);
}

// Worked by hand from the rule in the comment below. Boy of 11: 39.0 x 1.008^(11 - 12) = 39.0 /
// 1.008 = 38.690476. Boy of 15: 39.0 x 1.045^3 = 44.505479, while his K' is exactly 87.2 because
// the exponent age - 15 is 0. At 12 for boys and girls, the creatinine K is the bare 39.0 or 36.1.
void TestRenalCore::ckidU25Constants_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<bool>("female");
    QTest::addColumn<double>("kCreatinine");
    QTest::addColumn<double>("kCystatin");
    // Pierce CB et al. Kidney Int 2021;99:948-56, worked out by hand (python3):
    // boys K = 39.0 x 1.008^(age-12) under 12, 39.0 x 1.045^(age-12) from 12
    // to under 18, 50.8 from 18; K' = 87.2 x 1.011^(age-15) under 15,
    // 87.2 x 0.960^(age-15) from 15 to under 18, 77.1 from 18. Girls K = 36.1
    // x 1.008^(age-12), 36.1 x 1.023^(age-12), 41.4; K' = 79.9 x
    // 1.004^(age-12) under 12, 79.9 x 0.974^(age-12) from 12 to under 18, 68.3.
    QTest::newRow("boy 11") << 11.0 << false << 38.690476 << 83.466435;
    QTest::newRow("boy 12") << 12.0 << false << 39.0 << 84.384565;
    QTest::newRow("boy 15") << 15.0 << false << 44.505479 << 87.2;
    QTest::newRow("boy 17") << 17.0 << false << 48.601096 << 80.363520;
    QTest::newRow("man 18") << 18.0 << false << 50.8 << 77.1;
    QTest::newRow("man 25") << 25.0 << false << 50.8 << 77.1;
    QTest::newRow("girl 11") << 11.0 << true << 35.813492 << 79.581673;
    QTest::newRow("girl 12") << 12.0 << true << 36.1 << 79.9;
    QTest::newRow("girl 15") << 15.0 << true << 38.648630 << 73.828433;
    QTest::newRow("girl 17") << 17.0 << true << 40.446912 << 70.039262;
    QTest::newRow("woman 18") << 18.0 << true << 41.4 << 68.3;
    QTest::newRow("woman 25") << 25.0 << true << 41.4 << 68.3;
}

void TestRenalCore::ckidU25Constants()
{
    QFETCH(double, age);
    QFETCH(bool, female);
    QFETCH(double, kCreatinine);
    QFETCH(double, kCystatin);
    const Sex sex = female ? Sex::Female : Sex::Male;
    // Both constants are checked against six decimals. The failing value is printed with eight so
    // the mismatch is visible.
    QVERIFY2(std::fabs(ckidU25CreatinineK(age, sex) - kCreatinine) < 5e-6,
             qPrintable(QString::number(ckidU25CreatinineK(age, sex), 'f', 8)));
    QVERIFY2(std::fabs(ckidU25CystatinK(age, sex) - kCystatin) < 5e-6,
             qPrintable(QString::number(ckidU25CystatinK(age, sex), 'f', 8)));
}

// Q is given in umol/L. It follows the age polynomials from 2 up to and including 25 years, and is
// a constant 80 for men and 62 for women from 25.01.
void TestRenalCore::ekfcCreatinineQ_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<bool>("female");
    QTest::addColumn<double>("q"); // umol/L
    // python3 reference_values.py (ekfc_q_creatinine): the polynomials from 2
    // up to and including 25 years, 80 and 62 above.
    QTest::newRow("boy 2") << 2.0 << false << 27.432627;
    QTest::newRow("girl 2") << 2.0 << true << 25.949101;
    QTest::newRow("boy 17.99") << 17.99 << false << 72.300169;
    QTest::newRow("girl 17.99") << 17.99 << true << 59.758701;
    QTest::newRow("man 25") << 25.0 << false << 80.864541;
    QTest::newRow("woman 25") << 25.0 << true << 62.431234;
    QTest::newRow("man 25.01") << 25.01 << false << 80.0;
    QTest::newRow("woman 25.01") << 25.01 << true << 62.0;
    QTest::newRow("man 80") << 80.0 << false << 80.0;
}

void TestRenalCore::ekfcCreatinineQ()
{
    QFETCH(double, age);
    QFETCH(bool, female);
    QFETCH(double, q);
    const double value = renal::ekfcCreatinineQ(age, female ? Sex::Female : Sex::Male);
    QVERIFY2(std::fabs(value - q) < 5e-6, qPrintable(QString::number(value, 'f', 8)));
    // Cystatin C: 0.83 under 50, then 0.005 a year more.
    QCOMPARE(ekfcCystatinQ(49.99), 0.83);
    QVERIFY(std::fabs(ekfcCystatinQ(70) - 0.93) < 1e-12);
}

// Each row gives age, sex, eGFR, ratio and region, then the two-year and five-year risks in
// percent. The same man in North America gets higher risks from the same predictor, because only
// the baseline survival changes. A ratio or eGFR of 0 leaves no risk at all, marked here with NaN.
void TestRenalCore::kfreRisk_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<bool>("male");
    QTest::addColumn<double>("egfr");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("northAmerica");
    QTest::addColumn<double>("twoYears"); // percent; NaN: no value
    QTest::addColumn<double>("fiveYears");
    const double none = std::nan("");
    // Worked by hand and checked with python3 (kfre): the man of 60, eGFR 30,
    // ACR 300: -0.2201 (6 - 7.036) + 0.2467 (1 - 0.5642) - 0.5567 (6 - 7.222)
    // + 0.4510 (ln 300 - 5.137) = 1.27144, exp = 3.5660; 1 - 0.9365^3.5660
    // = 20.86 %, 1 - 0.9832^3.5660 = 5.86 %.
    QTest::newRow("man 60, eGFR 30, ACR 300") << 60.0 << true << 30.0 << 300.0 << false << 5.862864 << 20.859821;
    QTest::newRow("the same, North America") << 60.0 << true << 30.0 << 300.0 << true << 8.632747 << 24.562622;
    QTest::newRow("woman 45, eGFR 15, ACR 1000, North America")
        << 45.0 << false << 15.0 << 1000.0 << true << 59.236816 << 93.929263;
    QTest::newRow("man 75, eGFR 50, ACR 10") << 75.0 << true << 50.0 << 10.0 << false << 0.100993 << 0.390501;
    QTest::newRow("woman 50, eGFR 8, ACR 500") << 50.0 << false << 8.0 << 500.0 << false << 57.596830 << 96.392483;
    QTest::newRow("no ratio") << 60.0 << true << 30.0 << 0.0 << false << none << none;
    QTest::newRow("no eGFR") << 60.0 << true << 0.0 << 300.0 << false << none << none;
}

void TestRenalCore::kfreRisk()
{
    QFETCH(double, age);
    QFETCH(bool, male);
    QFETCH(double, egfr);
    QFETCH(double, ratio);
    QFETCH(bool, northAmerica);
    QFETCH(double, twoYears);
    QFETCH(double, fiveYears);
    // The region switch selects only the baseline survival; the sex and the other inputs are
    // passed the same way for both regions.
    const std::optional<KfreRisk> risk = renal::kfreRisk(age, male ? Sex::Male : Sex::Female, egfr, ratio,
                                                         northAmerica ? KfreRegion::NorthAmerica : KfreRegion::Other);
    if (std::isnan(twoYears)) {
        QVERIFY(!risk.has_value());
        return;
    }
    QVERIFY(risk.has_value());
    QVERIFY2(std::fabs(risk->twoYears - twoYears) < 5e-6, qPrintable(QString::number(risk->twoYears, 'f', 8)));
    QVERIFY2(std::fabs(risk->fiveYears - fiveYears) < 5e-6, qPrintable(QString::number(risk->fiveYears, 'f', 8)));
}

// Runs the risk through calculate, so it uses the staging eGFR of the chosen adult equation and
// the ratio as shown. An empty expected text stands for noValueText, whose content the test never
// assumes.
void TestRenalCore::kfreThroughTheCalculation_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<AdultEquation>("equation");
    QTest::addColumn<bool>("northAmerica");
    QTest::addColumn<QString>("twoYears"); // two decimals; empty: not applicable
    QTest::addColumn<QString>("fiveYears");
    QTest::addColumn<bool>("belowValidatedRange");
    // python3 reference_values.py (print_patients): the risk of the staging
    // eGFR and the ratio as shown.
    const AdultEquation e2009 = AdultEquation::CkdEpi2009;
    // Creatinine 2.4 in a man of 60 gives a CKD-EPI 2009 value of 28.26, and 300 / 100 x 100 gives
    // a ratio of 300. That staging eGFR, not the 30 of kfreRisk, explains why 24.72 % differs from
    // 20.86 %.
    QTest::newRow("man 60, 28.26, ACR 300") << "e1=60 e4=2.4 e7=300 e8=100" << e2009 << false << "7.07" << "24.72"
                                            << false;
    QTest::newRow("the same, North America") << "e1=60 e4=2.4 e7=300 e8=100" << e2009 << true << "10.38" << "28.97"
                                             << false;
    QTest::newRow("woman 45, 2021 15.75, ACR 1000")
        << "e1=45 e4=3.5 e7=500 e8=50 sex=1" << AdultEquation::CkdEpi2021 << false << "42.44" << "88.22" << false;
    // An eGFR of 8.70 still gets a risk, but with the flag set because it is under 10.
    QTest::newRow("man 70, eGFR 8.70: outside the validated range")
        << "e1=70 e4=6 e7=300 e8=100" << e2009 << false << "40.51" << "86.62" << true;
    // Not applicable: eGFR of 60 or more (EKFC 62.93, the default 61.95), no
    // ratio, no eGFR, a child.
    QTest::newRow("EKFC 62.93") << "e1=40 e7=300 e8=100" << AdultEquation::Ekfc << false << "" << "" << false;
    // The default patient's staging value of 61.95 is 60 or more, so no risk is computed.
    QTest::newRow("default patient, 61.95") << "" << e2009 << false << "" << "" << false;
    QTest::newRow("no ratio") << "e1=60 e4=2.4 e7=0 e8=100" << e2009 << false << "" << "" << false;
    QTest::newRow("no creatinine") << "e1=60 e4=0 e7=300 e8=100" << e2009 << false << "" << "" << false;
    // At 17.99 the patient stages with CKiD U25 as a child, and no risk is computed.
    QTest::newRow("17.99 years") << "e1=17.99 e3=1.4 e4=2.4 e7=300 e8=100" << e2009 << false << "" << "" << false;
}

void TestRenalCore::kfreThroughTheCalculation()
{
    QFETCH(QString, patient);
    QFETCH(AdultEquation, equation);
    QFETCH(bool, northAmerica);
    QFETCH(QString, twoYears);
    QFETCH(QString, fiveYears);
    QFETCH(bool, belowValidatedRange);
    CalculationChoices choices;
    choices.adult = equation;
    choices.kfreRegion = northAmerica ? KfreRegion::NorthAmerica : KfreRegion::Other;
    const RenalInput in = patientWith(patient);
    // The 0.0 is the hand-set ratio. With the urine inputs nonzero it is not used, as
    // manualRatioStandsIn shows.
    const RenalResult r = calculate(in, 0.0, choices);
    // formatResult writes an empty optional as noValueText, so the expected text for "not
    // applicable" is built from the same function.
    QCOMPARE(formatResult(r.kfre2Years, Pattern::TwoDecimals, English), twoYears.isEmpty() ? noValueText() : twoYears);
    QCOMPARE(formatResult(r.kfre5Years, Pattern::TwoDecimals, English), fiveYears.isEmpty() ? noValueText() : fiveYears);
    QCOMPARE(r.kfreBelowValidatedRange, belowValidatedRange);

    // A ratio set by hand afterwards is staged again, risk and all.
    if (!twoYears.isEmpty()) {
        // Copies a result that has a risk, removes its ratio and restages it. restage must
        // recompute the risk and the below-range flag from the result's current values, not keep
        // them from the first calculation.
        RenalResult hand = r;
        hand.albuminCreatinine = 0.0;
        restage(hand, in);
        QVERIFY(!hand.kfre2Years.has_value());
        QVERIFY(!hand.kfreBelowValidatedRange);
    }
}

// The risk uses the eGFR as shown with two decimals. The cut of 60 for "not applicable" and the
// limit of 10 for the flag both apply to that rounded value. For example, 59.996 shows as 60.00,
// so there is no risk, and 9.994 shows as 9.99, which sets the flag.
void TestRenalCore::kfreRoundingBoundaries_data()
{
    QTest::addColumn<double>("egfr");      // the staging eGFR, unrounded
    QTest::addColumn<QString>("fiveYears"); // "-.--": not applicable
    QTest::addColumn<bool>("belowValidatedRange");
    // A man of 60 with an ACR of 300; the eGFR as shown decides and enters
    // the equation (python3 kfre: 59.99 gives 0.83 %, 10.00 88.57 %, 9.99 88.60 %).
    QTest::newRow("59.996 shown 60.00: not applicable") << 59.996 << "-.--" << false;
    QTest::newRow("59.994 shown 59.99") << 59.994 << "0.83" << false;
    QTest::newRow("9.996 shown 10.00: validated") << 9.996 << "88.57" << false;
    QTest::newRow("9.994 shown 9.99: below the validated range") << 9.994 << "88.60" << true;
}

void TestRenalCore::kfreRoundingBoundaries()
{
    QFETCH(double, egfr);
    QFETCH(QString, fiveYears);
    QFETCH(bool, belowValidatedRange);
    const RenalInput in = patientWith(QStringLiteral("e1=60 e7=300 e8=100"));
    RenalResult r = calculate(in);
    // Overwrites the CKD-EPI value that restage reads as the staging eGFR for the default 2009
    // choice, so the rows can place it exactly on each side of a rounding boundary.
    r.ckdEpi = egfr;
    restage(r, in);
    QCOMPARE(formatResult(r.kfre5Years, Pattern::TwoDecimals, English), fiveYears);
    QCOMPARE(r.kfreBelowValidatedRange, belowValidatedRange);
}

// Each row sets a patient and an adult equation, then gives the central S08 text, the stage, the
// reason for a missing stage, whether the screening knows an eGFR, whether any alert is raised,
// the reason for a missing CKiD U25 creatinine value and the CKiD U25 cystatin C text.
void TestRenalCore::gradingAndItsGaps_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<AdultEquation>("equation");
    QTest::addColumn<QString>("central"); // S08 in English settings
    QTest::addColumn<QString>("stage");
    QTest::addColumn<Gap>("stageGap");
    QTest::addColumn<bool>("gfrKnown");
    QTest::addColumn<bool>("anyAlert");
    QTest::addColumn<Gap>("ckidU25Gap");
    QTest::addColumn<QString>("ckidU25Cystatin");
    const AdultEquation e2009 = AdultEquation::CkdEpi2009;
    const AdultEquation ekfc = AdultEquation::Ekfc;
    // python3 reference_values.py; a child of 1.40 m, creatinine 0.90,
    // cystatin C 1.10, ratio 10 unless said otherwise.
    const QString child = QStringLiteral("e3=1.4 e4=0.9 e6=1.1 e7=10 e8=100 ");
    // Under 2 years: values computed, no G category, no alert (the ratio of
    // 31.03 of the default patient would alert an older child).
    QTest::newRow("1.99: not graded") << "e1=1.99 e3=1.4 e4=0.9 e6=1.1" << e2009 << "56.02" << "-"
                                      << Gap::NotGradedUnderTwo << false << false << Gap::None << "68.76";
    QTest::newRow("1: not graded") << child + "e1=1" << e2009 << "55.58" << "-" << Gap::NotGradedUnderTwo << false
                                   << false << Gap::None << "68.02";
    // At half a year even CKiD U25 refuses (it holds from age 1), so the central value and the
    // cystatin C value are both empty. The reason given is still the under-two rule.
    QTest::newRow("0.5: no CKiD U25, not graded") << child + "e1=0.5" << e2009 << "-.--" << "-"
                                                  << Gap::NotGradedUnderTwo << false << false << Gap::None << "-.--";
    QTest::newRow("2: graded") << child + "e1=2" << e2009 << "56.02" << "3a A1" << Gap::None << true << true
                               << Gap::None << "68.76";
    // With EKFC chosen, the central value is empty under 2 years, yet the CKiD U25 cystatin C
    // value is still computed for the child.
    QTest::newRow("EKFC 1.99: no value, not graded") << child + "e1=1.99" << ekfc << "-.--" << "-"
                                                      << Gap::NotGradedUnderTwo << false << false << Gap::None
                                                      << "68.76";
    // An eGFR above 0 and below 1 is G5, with its alert (0.54).
    QTest::newRow("0.54 is G5") << "e1=2 e3=0.3 e4=20 e6=1.1 e7=10 e8=100" << e2009 << "0.54" << "5 A1" << Gap::None
                                << true << true << Gap::None << "68.76";
    // 59.997 is shown 60.00 and staged G2.
    QTest::newRow("59.997 shown 60.00 is G2") << "e1=84 e4=1.12" << e2009 << "60.00" << "2 A2" << Gap::None << true
                                               << true << Gap::None << "-.--";
    // A child without a height: no CKiD U25 creatinine, and the reason; the
    // cystatin C value stays.
    QTest::newRow("child without a height") << "e1=10 e3=0 e4=0.9 e6=1.1 e7=10 e8=100" << e2009 << "-.--" << "-"
                                            << Gap::HeightNeededForCkidU25 << false << false
                                            << Gap::HeightNeededForCkidU25 << "75.05";
    // Without creatinine there is no staging value, yet an alert remains, because the default
    // ratio of 31.03 still counts as albuminuria.
    QTest::newRow("no creatinine") << "e4=0" << e2009 << "-.--" << "-" << Gap::NoStagingValue << false << true
                                   << Gap::None << "-.--";
    QTest::newRow("no ratio") << "e8=0" << e2009 << "61.95" << "-" << Gap::NoRatio << true << true << Gap::None
                              << "-.--";
    // Age 0 is refused outright, so no reason is given for the missing stage.
    QTest::newRow("age 0: refused, no reason") << "e1=0" << e2009 << "-.--" << "-" << Gap::None << false << false
                                               << Gap::None << "-.--";
}

void TestRenalCore::gradingAndItsGaps()
{
    QFETCH(QString, patient);
    QFETCH(AdultEquation, equation);
    QFETCH(QString, central);
    QFETCH(QString, stage);
    QFETCH(Gap, stageGap);
    QFETCH(bool, gfrKnown);
    QFETCH(bool, anyAlert);
    QFETCH(Gap, ckidU25Gap);
    QFETCH(QString, ckidU25Cystatin);
    // This overload takes the hand-set ratio and the adult equation directly, without a
    // CalculationChoices.
    const RenalResult r = calculate(patientWith(patient), 0.0, equation);
    QCOMPARE(resultText(r, 8, English), central);
    QCOMPARE(r.stage, stage);
    QCOMPARE(r.stageGap, stageGap);
    QCOMPARE(r.screening.gfrKnown, gfrKnown);
    QCOMPARE(r.screening.anyAlert(), anyAlert);
    QCOMPARE(r.ckidU25CreatinineGap, ckidU25Gap);
    QCOMPARE(formatResult(r.ckidU25Cystatin, Pattern::Grouped, English), ckidU25Cystatin);
    // Only a child under 2 years must also leave the screening without a path and the result
    // without a G category. For other gaps those fields are not checked.
    if (stageGap == Gap::NotGradedUnderTwo) {
        QVERIFY(r.screening.underTwo);
        QCOMPARE(r.screening.path, FlowPath::None);
        QCOMPARE(r.category, GfrCategory::None);
    }
}

// The confirmation with cystatin C follows the staging equation: CKD-EPI 2012 for 2009, the 2021
// cystatin pair for 2021, EKFC for EKFC and CKiD U25 cystatin C for children. The result flags
// when its G category differs from the staging one. From 18 up to 25 years, the CKiD U25
// creatinine value is also placed beside the adult value.
void TestRenalCore::confirmationWithCystatinC_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<AdultEquation>("equation");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<GfrCategory>("category");
    QTest::addColumn<GfrCategory>("confirmationCategory");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<QString>("besideU25"); // "-.--": none
    QTest::addColumn<bool>("besideDiffers");
    // python3 reference_values.py (print_patients).
    QTest::newRow("2009: CKD-EPI 2012 cr-cys") << "" << AdultEquation::CkdEpi2009 << "73.62" << GfrCategory::G2
                                               << GfrCategory::G2 << false << "-.--" << false;
    QTest::newRow("2021: 2021 cr-cys") << "" << AdultEquation::CkdEpi2021 << "77.57" << GfrCategory::G2
                                       << GfrCategory::G2 << false << "-.--" << false;
    QTest::newRow("EKFC: EKFC cr-cys") << "" << AdultEquation::Ekfc << "75.92" << GfrCategory::G2 << GfrCategory::G2
                                       << false << "-.--" << false;
    QTest::newRow("child: CKiD U25 cys, another G") << "e1=11 e3=1.2 e4=0.9 e6=1.3" << AdultEquation::CkdEpi2009
                                                    << "64.20" << GfrCategory::G3a << GfrCategory::G2 << true << "-.--"
                                                    << false;
    // Cystatin C 2.5 in a man of 60 gives 33.37, which is G3b, while creatinine stages him G3a.
    // The categories differ, so the flag is set.
    QTest::newRow("2009: G3a, cystatin C G3b") << "e1=60 e6=2.5" << AdultEquation::CkdEpi2009 << "33.37"
                                               << GfrCategory::G3a << GfrCategory::G3b << true << "-.--" << false;
    QTest::newRow("no cystatin C") << "e6=0" << AdultEquation::CkdEpi2009 << "-.--" << GfrCategory::G2
                                   << GfrCategory::None << false << "-.--" << false;
    // From 18 to 25 years, CKiD U25 beside the adult value.
    QTest::newRow("18, 2009 G1, CKiD U25 G2") << "e1=18 e3=1.4 e4=0.9 e6=1.1" << AdultEquation::CkdEpi2009 << "-"
                                              << GfrCategory::G1 << GfrCategory::None << false << "79.02" << true;
    QTest::newRow("25 woman, 2009 G2, CKiD U25 G2") << "e1=25 e3=1.4 e4=0.9 e6=1.1 sex=1"
                                                    << AdultEquation::CkdEpi2009 << "-" << GfrCategory::G2
                                                    << GfrCategory::None << false << "64.40" << false;
    QTest::newRow("25 woman, 2021 G1, CKiD U25 G2") << "e1=25 e3=1.4 e4=0.9 e6=1.1 sex=1"
                                                    << AdultEquation::CkdEpi2021 << "-" << GfrCategory::G1
                                                    << GfrCategory::None << false << "64.40" << true;
    QTest::newRow("18, EKFC G1, CKiD U25 G2") << "e1=18 e3=1.4 e4=0.9 e6=1.1" << AdultEquation::Ekfc << "-"
                                              << GfrCategory::G1 << GfrCategory::None << false << "79.02" << true;
    // At 17.99 the patient is still a child who stages with CKiD U25 itself, so nothing is placed
    // beside. At 25.01 he is past the range.
    QTest::newRow("17.99: a child, nothing beside") << "e1=17.99 e3=1.4 e4=0.9 e6=1.1" << AdultEquation::CkdEpi2009
                                                    << "-" << GfrCategory::G2 << GfrCategory::None << false << "-.--"
                                                    << false;
    QTest::newRow("25.01: nothing beside") << "e1=25.01 e3=1.4 e4=0.9 e6=1.1" << AdultEquation::CkdEpi2009 << "-"
                                           << GfrCategory::G1 << GfrCategory::None << false << "-.--" << false;
}

void TestRenalCore::confirmationWithCystatinC()
{
    QFETCH(QString, patient);
    QFETCH(AdultEquation, equation);
    QFETCH(QString, confirmation);
    QFETCH(GfrCategory, category);
    QFETCH(GfrCategory, confirmationCategory);
    QFETCH(bool, differs);
    QFETCH(QString, besideU25);
    QFETCH(bool, besideDiffers);
    const RenalResult r = calculate(patientWith(patient), 0.0, equation);
    QCOMPARE(r.category, category);
    // Rows that mark the confirmation "-" check only the category and the value beside, because
    // their confirmation text is not part of the point of the row.
    if (confirmation != QLatin1String("-")) { // "-": not checked here
        QCOMPARE(formatResult(r.confirmation, Pattern::Grouped, English), confirmation);
        QCOMPARE(r.confirmationCategory, confirmationCategory);
        QCOMPARE(r.confirmationDiffers, differs);
    }
    QCOMPARE(formatResult(r.ckidU25Beside, Pattern::Grouped, English), besideU25);
    QCOMPARE(r.ckidU25BesideDiffers, besideDiffers);
}

// The settings words map to enums and back. Every adult equation must survive adultEquationWord
// followed by adultEquationFromWord. A word outside the set gives an empty optional rather than a
// default.
void TestRenalCore::settingWords()
{
    QCOMPARE(adultEquationFromWord(QStringLiteral("2009")), AdultEquation::CkdEpi2009);
    QCOMPARE(adultEquationFromWord(QStringLiteral("2021")), AdultEquation::CkdEpi2021);
    QCOMPARE(adultEquationFromWord(QStringLiteral("ekfc")), AdultEquation::Ekfc);
    QVERIFY(!adultEquationFromWord(QStringLiteral("EKFC 2021")).has_value());
    for (const AdultEquation e : {AdultEquation::CkdEpi2009, AdultEquation::CkdEpi2021, AdultEquation::Ekfc})
        QCOMPARE(adultEquationFromWord(adultEquationWord(e)), e);
    QCOMPARE(kfreRegionFromWord(QStringLiteral("north_america")), KfreRegion::NorthAmerica);
    QCOMPARE(kfreRegionFromWord(QStringLiteral("other")), KfreRegion::Other);
    QVERIFY(!kfreRegionFromWord(QStringLiteral("europe")).has_value());
    QCOMPARE(stagingEquationName(StagingEquation::Ekfc), QStringLiteral("EKFC"));
    // EKFC stages every age; the CKD-EPI choices leave children to CKiD U25.
    QCOMPARE(stagingEquationFor(10, AdultEquation::Ekfc), StagingEquation::Ekfc);
    QCOMPARE(stagingEquationFor(17.99, AdultEquation::CkdEpi2021), StagingEquation::CkidU25);
    QCOMPARE(stagingEquationFor(18, AdultEquation::CkdEpi2021), StagingEquation::CkdEpi2021);
}

// The staging equation depends on the age as well as the choice. Children stage with CKiD U25
// whichever CKD-EPI year is chosen, so the boy of 10 gets G3a instead of the G1 that CKD-EPI 2009
// would give him.
void TestRenalCore::stagingEquation_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<bool>("choose2021");
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("central"); // S08 in English settings
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("lowGfr");

    // Values: python3 reference_values.py. The boy of 10 (1.40 m, creatinine
    // 0.9): CKD-EPI 2009 would give 131 and "1 A1"; CKiD U25 59.71.
    QTest::newRow("boy of 10, 2009 chosen") << "e1=10 e3=1.4 e4=0.9 e7=10 e8=100" << false << "CKiD U25" << "59.71"
                                            << "3a A1" << true;
    QTest::newRow("boy of 10, 2021 chosen") << "e1=10 e3=1.4 e4=0.9 e7=10 e8=100" << true << "CKiD U25" << "59.71"
                                            << "3a A1" << true;
    QTest::newRow("boy of 11, example") << "e1=11 e3=1.2 e4=0.9 e6=1.3" << false << "CKiD U25" << "51.59" << "3a A2"
                                        << true;
    QTest::newRow("girl of 15, example") << "e1=15 e3=1.6 e4=1.9 e6=1.6 sex=1" << true << "CKiD U25" << "32.55"
                                         << "3b A2" << true;
    QTest::newRow("17 is a child") << "e1=17 e3=1.4 e4=0.9 e6=1.1" << false << "CKiD U25" << "75.60" << "2 A2"
                                   << true;
    QTest::newRow("adult, 2009 (default)") << "" << false << "CKD-EPI 2009" << "61.95" << "2 A2" << true;
    QTest::newRow("adult, 2021") << "" << true << "CKD-EPI 2021" << "64.45" << "2 A2" << true;
    // The race coefficient: 61.95 x 1.159 with 2009, nothing with 2021.
    QTest::newRow("adult afro, 2009") << "afro=1" << false << "CKD-EPI 2009" << "71.80" << "2 A2" << true;
    QTest::newRow("adult afro, 2021") << "afro=1" << true << "CKD-EPI 2021" << "64.45" << "2 A2" << true;
    QTest::newRow("18, 2021, at the knot") << "e1=18 e4=0.9" << true << "CKD-EPI 2021" << "126.96" << "1 A2"
                                           << false;
    // An age of 0 falls in the child range, so the equation name is CKiD U25, but it gives no
    // value and no stage.
    QTest::newRow("age 0 (not entered)") << "e1=0" << false << "CKiD U25" << "-.--" << "-" << false;
}

void TestRenalCore::stagingEquation()
{
    QFETCH(QString, patient);
    QFETCH(bool, choose2021);
    QFETCH(QString, equation);
    QFETCH(QString, central);
    QFETCH(QString, stage);
    QFETCH(bool, lowGfr);
    const RenalResult r = calculate(patientWith(patient), 0.0,
                                    choose2021 ? AdultEquation::CkdEpi2021 : AdultEquation::CkdEpi2009);
    QCOMPARE(stagingEquationName(r.stagingEquation), equation);
    QCOMPARE(resultText(r, 8, English), central);
    QCOMPARE(r.stage, stage);
    QCOMPARE(r.screening.lowGfr, lowGfr);
}

// Only the creatinine is removed here; all other default inputs stay.
void TestRenalCore::noCreatinineNoEgfrAlert()
{
    // Creatinine not entered: no eGFR, no stage, no low-eGFR alert; the
    // albuminuria alert (ratio 31.03) still leads into the flowchart.
    RenalResult r = calculate(patientWith(QStringLiteral("e4=0")));
    QCOMPARE(resultText(r, 8, English), QStringLiteral("-.--"));
    QCOMPARE(r.stage, QStringLiteral("-"));
    QVERIFY(!r.screening.lowGfr);
    QVERIFY(r.screening.albuminuria);
    QCOMPARE(r.screening.path, FlowPath::Men);
    // With a ratio of 20 nothing is left to alert on.
    r = calculate(patientWith(QStringLiteral("e4=0 e7=20 e8=100")));
    QVERIFY(!r.screening.anyAlert());
    QCOMPARE(r.screening.path, FlowPath::None);
    // The screening on shown texts: "-.--" is no eGFR.
    QVERIFY(!screen(35, std::nullopt, 0, Sex::Male).lowGfr);
    QVERIFY(screen(35, 0.0, 0, Sex::Male).lowGfr);
}

// Each row lists only the fields whose shown text differs from the default man's. The rest are
// checked to be unchanged, so a failure in one input must not spill into results that do not use
// it.
void TestRenalCore::failures_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("shown"); // S01..S12 in English settings
    QTest::addColumn<QString>("stage");

    // Values: python3 reference_values.py, and by hand for 0-based results.
    const QStringList male = defaultpatient::shownResults(false, false);
    // Copies the default texts and replaces the listed 1-based fields, so {10, "-.--"} empties
    // S10.
    auto with = [&](std::initializer_list<std::pair<int, const char *>> diffs) {
        QStringList s = male;
        for (const auto &d : diffs)
            s[d.first - 1] = QString::fromUtf8(d.second);
        return s;
    };
    QTest::newRow("cystatin C 0") << "e6=0" << with({{10, "-.--"}, {11, "-.--"}}) << "2 A2";
    QTest::newRow("serum creatinine 0")
        << "e4=0"
        << with({{4, "-.--"}, {7, "-.--"}, {6, "-.--"}, {5, "-.--"}, {2, "-.--"}, {10, "-.--"}, {8, "-.--"}})
        << "-";
    // With no height, field 3 still shows "0.00" rather than "-.--", while fields 1, 2 and 5
    // become empty. The stage survives because the central CKD-EPI value does not use the height.
    QTest::newRow("height 0") << "e3=0" << with({{1, "-.--"}, {3, "0.00"}, {5, "-.--"}, {2, "-.--"}})
                              << "2 A2";
    QTest::newRow("weight and height 0")
        << "e2=0 e3=0" << with({{1, "-.--"}, {3, "0.00"}, {5, "-.--"}, {2, "-.--"}}) << "2 A2";
    // Without a urine creatinine the ratio is empty, so there is no stage even though the eGFR
    // remains.
    QTest::newRow("urine creatinine 0") << "e8=0" << with({{9, "-.--"}}) << "-";
    QTest::newRow("both urine inputs 0") << "e7=0 e8=0" << with({{9, "-.--"}}) << "-";
    // python3: CKD-EPI 2012 and Cockcroft-Gault with age 0 (0.995^0 = 1, 140 x 75 / (1.45 x 72)).
    // Under 18 stages with CKiD U25, which holds from age 1: no central eGFR, no stage.
    QTest::newRow("age 0") << "e1=0"
                           << with({{4, "-.--"}, {7, "-.--"}, {6, "-.--"}, {8, "-.--"}, {10, "87.74"},
                                    {11, "101.58"}, {5, "100.57"}, {2, "91.42"}})
                           << "-";
    QTest::newRow("urea 0") << "e5=0" << with({{6, "-.--"}}) << "2 A2";
    // By hand: 0.318 power of a zero albumin is 0; 9 + 4 x 0.8 = 12.2.
    QTest::newRow("albumin 0") << "e9=0" << with({{6, "0.00"}, {12, " 12.20"}}) << "2 A2";
    // By hand: 1000 x 100 / 50 = 2000, shown with grouping.
    QTest::newRow("ratio 2000") << "e7=1000 e8=50" << with({{9, " 2,000.00"}}) << "2 A3";
}

void TestRenalCore::failures()
{
    QFETCH(QString, changes);
    QFETCH(QStringList, shown);
    QFETCH(QString, stage);
    const RenalResult r = calculate(patientWith(changes));
    QStringList texts;
    for (int n = 1; n <= 12; ++n)
        texts << resultText(r, n, English);
    QCOMPARE(texts, shown);
    QCOMPARE(r.stage, stage);
    // Whenever the ratio is empty, the plain ratio member must be exactly 0.0, not some leftover
    // value.
    if (!r.albuminCreatinine.has_value())
        QCOMPARE(r.ratio, 0.0);
}

// The hand-set ratio only takes over when both urine inputs are 0. Then it stages like a measured
// ratio: 250 gives A2 and the albuminuria alert, and the slider maximum is 1000. With only one
// input at 0, the ratio stays empty at 0.0 with the smallest slider range of 100.
void TestRenalCore::manualRatioStandsIn()
{
    // Both urine inputs zero after the slider was set to 250 by hand.
    RenalResult r = calculate(patientWith("e7=0 e8=0"), 250.0);
    QVERIFY(r.ratioFromManual);
    QCOMPARE(r.ratio, 250.0);
    QCOMPARE(resultText(r, 9, English), QStringLiteral(" 250.00"));
    QCOMPARE(r.sliderMaximum, 1000.0);
    QCOMPARE(r.stage, QStringLiteral("2 A2"));
    QVERIFY(r.screening.albuminuria);

    // With only one of them zero the hand-set ratio does not apply.
    r = calculate(patientWith("e8=0"), 250.0);
    QVERIFY(!r.ratioFromManual);
    QCOMPARE(resultText(r, 9, English), noValueText());
    QCOMPARE(r.ratio, 0.0);
    QCOMPARE(r.sliderMaximum, 100.0);

    // A ratio above 9999 becomes the slider's own maximum.
    r = calculate(patientWith("e7=600 e8=5"));
    QCOMPARE(r.ratio, 12000.0); // by hand: 600 x 100 / 5
    QCOMPARE(r.sliderMaximum, 12000.0);
}

// The model stores inputs as the fields would show them: the age as a whole number (35.6 becomes
// 36) and the others with two decimals (70.456 becomes 70.46). A field number outside 1 to 10 is
// ignored without a change signal, so the spy counts exactly 2.
void TestRenalCore::modelHoldsInputsAsShown()
{
    RenalModel model;
    QSignalSpy changed(&model, &RenalModel::changed);
    model.setField(1, 35.6);   // the age in whole years
    model.setField(2, 70.456); // the others with two decimals
    model.setField(11, 5);     // no such field
    QCOMPARE(model.field(1), 36.0);
    QCOMPARE(model.field(2), 70.46);
    QCOMPARE(changed.count(), 2);

    model.setSex(Sex::Female);
    model.setAfroAmerican(true);
    // Being female gives the factor 0.742 and the Afro-American flag gives 1.21, which is the same
    // 1.21 that afroAmericanFactors measures on fields 4 and 7.
    QCOMPARE(model.factors().sexMdrd, 0.742);
    QCOMPARE(model.factors().afroMdrd, 1.21);

    // Defaults: the example patient, a man, not Afro-American.
    model.reset(true);
    const RenalInput example = defaultPatient();
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(model.field(n), example.field(n));
    QVERIFY(model.isMale());
    QVERIFY(!model.afroAmerican());
    model.reset(false);
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(model.field(n), 0.0);
}

// The model's ratio is computed from the urine inputs: 4500 / 145 must match the exact double of
// that expression. Its stage must match a plain calculate of the same patient.
void TestRenalCore::modelStagesAHandSetRatioAsABatchWould()
{
    RenalModel model;
    model.reset(true);
    model.calculate();
    QCOMPARE(model.computedRatio(), 4500.0 / 145.0); // by hand: 45 x 100 / 145
    QCOMPARE(model.stage(), calculate(defaultPatient()).stage);
    QVERIFY(!model.ratioSetByHand());

    // A ratio set by hand replaces the urine inputs and stages the patient
    // exactly as a calculation with those inputs and that ratio does.
    model.applyHandRatio(250);
    QCOMPARE(model.field(7), 0.0);
    QCOMPARE(model.field(8), 0.0);
    QVERIFY(model.ratioSetByHand());
    QCOMPARE(model.stage(), QStringLiteral("2 A2"));
    const RenalResult batch = calculate(model.input(), 250.0);
    QCOMPARE(model.stage(), batch.stage);
    QCOMPARE(model.screening().albuminuria, batch.screening.albuminuria);
    QCOMPARE(model.screening().lowGfr, batch.screening.lowGfr);
    QCOMPARE(model.screening().path, batch.screening.path);

    // Below 30 mg/g: A1, and no albuminuria alert.
    model.applyHandRatio(20);
    QCOMPARE(model.stage(), QStringLiteral("2 A1"));
    QVERIFY(!model.screening().albuminuria);

    // The next calculation takes the hand-set ratio, the urine inputs being 0;
    // clear all forgets it.
    model.calculate();
    QVERIFY(model.result().ratioFromManual);
    QCOMPARE(model.computedRatio(), 20.0);
    model.clearComputedRatio();
    QCOMPARE(model.handRatio(), 0.0);
    QCOMPARE(model.computedRatio(), 0.0);
    QVERIFY(!model.ratioSetByHand());
}

void TestRenalCore::modelKeepsTheTimeAndTheRegion()
{
    // A man of 60, creatinine 2.40, ACR 300: python3 gives 24.72 % at 5 years
    // outside North America, 28.97 % with its baseline.
    RenalModel model;
    model.reset(true);
    model.setField(1, 60);
    model.setField(4, 2.4);
    model.setField(7, 300);
    model.setField(8, 100);
    model.setKfreRegion(KfreRegion::NorthAmerica);
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 2));
    // Passing a time to calculate stores it for the report header. A later calculate without one
    // leaves calculatedAt invalid, so an old time is never kept.
    model.calculate(at);
    QCOMPARE(model.calculatedAt(), at);
    QCOMPARE(formatResult(model.result().kfre5Years, Pattern::TwoDecimals, English), QStringLiteral("28.97"));
    // A ratio set by hand restages the risk with the same baseline (python3:
    // eGFR 28.26, ACR 30: 11.41 % at 5 years in North America).
    model.applyHandRatio(30);
    QCOMPARE(formatResult(model.result().kfre5Years, Pattern::TwoDecimals, English), QStringLiteral("11.41"));
    model.setKfreRegion(KfreRegion::Other);
    model.calculate();
    QVERIFY(!model.calculatedAt().isValid());
    QCOMPARE(model.result().kfreRegion, KfreRegion::Other);
}

// Whole rounds to an integer and never groups. TwoDecimals never groups either. Grouped always
// inserts the locale's group separator, even where the locale itself would not, as the C locale
// and four-digit Spanish rows show. BlankGrouped adds a leading blank. A value that rounds to
// -0.00 is written as 0.00, and NaN is written as "0".
void TestRenalCore::formats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<Pattern>("pattern");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole rounds") << English << 34.6 << Pattern::Whole << "35";
    QTest::newRow("whole never groups") << English << 1200.0 << Pattern::Whole << "1200";
    QTest::newRow("two decimals") << English << 1.75 << Pattern::TwoDecimals << "1.75";
    QTest::newRow("two decimals never group") << English << 1000.5 << Pattern::TwoDecimals << "1000.50";
    QTest::newRow("two decimals comma") << German << 1.05 << Pattern::TwoDecimals << "1,05";
    QTest::newRow("grouped") << English << 1234567.891 << Pattern::Grouped << "1,234,567.89";
    QTest::newRow("grouped comma") << German << 1234567.891 << Pattern::Grouped << "1.234.567,89";
    QTest::newRow("grouped small") << English << 0.0 << Pattern::Grouped << "0.00";
    QTest::newRow("blank grouped") << English << 10000.0 << Pattern::BlankGrouped << " 10,000.00";
    QTest::newRow("blank grouped comma") << German << 2000.0 << Pattern::BlankGrouped << " 2.000,00";
    // -0.001 rounds to -0.00 with two decimals. The minus sign is dropped so that the text matches
    // a true zero.
    QTest::newRow("no negative zero") << English << -0.001 << Pattern::BlankGrouped << " 0.00";
    QTest::newRow("negative kept") << English << -4.8 << Pattern::BlankGrouped << " -4.80";
    QTest::newRow("not finite") << English << std::nan("") << Pattern::TwoDecimals << "0";
    // The C locale usually omits grouping; the pattern still groups.
    QTest::newRow("C locale groups") << QLocale::c() << 2000.0 << Pattern::Grouped << "2,000.00";
    // The Spanish locale would write 2000,00; the pattern groups every thousand.
    QTest::newRow("Spanish four digits") << Spanish << 2000.0 << Pattern::Grouped << "2.000,00";
    QTest::newRow("Spanish blank four digits") << Spanish << 2000.0 << Pattern::BlankGrouped << " 2.000,00";
    QTest::newRow("Spanish three digits") << Spanish << 999.994 << Pattern::BlankGrouped << " 999,99";
    QTest::newRow("Spanish rounds up to four") << Spanish << 999.996 << Pattern::Grouped << "1.000,00";
    QTest::newRow("Spanish five digits") << Spanish << 12345.678 << Pattern::Grouped << "12.345,68";
    QTest::newRow("Spanish seven digits") << Spanish << 1234567.0 << Pattern::Grouped << "1.234.567,00";
    QTest::newRow("Spanish negative") << Spanish << -2000.0 << Pattern::Grouped << "-2.000,00";
    QTest::newRow("Spanish no grouping in 0.00") << Spanish << 2000.0 << Pattern::TwoDecimals << "2000,00";
}

void TestRenalCore::formats()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(Pattern, pattern);
    QFETCH(QString, text);
    // Reading back the written text must give the value as rounded to two decimals. Whole is
    // skipped because it drops the decimals, and NaN is skipped because "0" does not stand for it.
    QCOMPARE(formatNumber(value, pattern, locale), text);
    // Reading back what was written gives the shown value.
    if (std::isfinite(value) && pattern != Pattern::Whole)
        QCOMPARE(readNumber(text, locale), shownTwoDecimals(value));
}

// readNumber accepts the locale's group separators, a leading blank and "0". It rejects "-.--",
// empty text and stage text. A group separator not followed by exactly three digits, such as
// "20.00,00", is refused, and so is a point used as the decimal separator in Spanish. Refused
// texts read as 0.
void TestRenalCore::reading_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped blank") << English << " 2,000.00" << true << 2000.0;
    QTest::newRow("grouped comma blank") << German << " 2.000,00" << true << 2000.0;
    QTest::newRow("comma decimals") << German << "1,75" << true << 1.75;
    QTest::newRow("no value") << English << "-.--" << false << 0.0;
    QTest::newRow("empty") << English << "" << false << 0.0;
    QTest::newRow("stage text") << English << "2 A2" << false << 0.0;
    QTest::newRow("initial zero") << English << "0" << true << 0.0;
    QTest::newRow("Spanish four digits grouped") << Spanish << " 2.000,00" << true << 2000.0;
    QTest::newRow("Spanish four digits ungrouped") << Spanish << "2000,00" << true << 2000.0;
    QTest::newRow("Spanish seven digits") << Spanish << "1.234.567,00" << true << 1234567.0;
    QTest::newRow("Spanish misplaced group") << Spanish << "20.00,00" << false << 0.0;
    QTest::newRow("Spanish point as decimal") << Spanish << "1.75" << false << 0.0;
}

void TestRenalCore::reading()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starting the flag at the opposite of the expected answer proves that readNumber actually
    // writes it.
    bool read = !ok;
    QCOMPARE(readNumber(text, locale, &read), value);
    QCOMPARE(read, ok);
}

// The cut points are G1 from 90, G2 from 60, G3a from 45, G3b from 30, G4 from 15 and G5 above 0.
// For the ratio, A1 is below 30, A2 runs from 30 to under 300 and A3 starts at 300. A ratio or
// eGFR of exactly 0 is treated as missing and gives "-", while 0.5 or 0.01 still stages.
void TestRenalCore::staging_data()
{
    QTest::addColumn<double>("gfr");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("stage");
    QTest::newRow("90 / 29.99") << 90.0 << 29.99 << "1 A1";
    QTest::newRow("89.99 / 30") << 89.99 << 30.0 << "2 A2";
    QTest::newRow("60 / 299.99") << 60.0 << 299.99 << "2 A2";
    QTest::newRow("59.99 / 300") << 59.99 << 300.0 << "3a A3";
    QTest::newRow("45") << 45.0 << 10.0 << "3a A1";
    QTest::newRow("44.99") << 44.99 << 10.0 << "3b A1";
    QTest::newRow("30") << 30.0 << 10.0 << "3b A1";
    QTest::newRow("29.99") << 29.99 << 10.0 << "4 A1";
    QTest::newRow("15") << 15.0 << 10.0 << "4 A1";
    QTest::newRow("14.99 / 300") << 14.99 << 300.0 << "5 A3";
    QTest::newRow("1 / 0.5") << 1.0 << 0.5 << "5 A1";
    // An eGFR above 0 and below 1 is G5 like any other below 15.
    QTest::newRow("gfr under 1") << 0.99 << 45.0 << "5 A2";
    QTest::newRow("gfr 0.01") << 0.01 << 45.0 << "5 A2";
    QTest::newRow("ratio 0") << 61.95 << 0.0 << "-";
    QTest::newRow("gfr 0") << 0.0 << 45.0 << "-";
    QTest::newRow("ratio 2000") << 120.0 << 2000.0 << "1 A3";
}

void TestRenalCore::staging()
{
    QFETCH(double, gfr);
    QFETCH(double, ratio);
    QFETCH(QString, stage);
    QCOMPARE(stageFor(gfr, ratio), stage);
}

void TestRenalCore::stagingThroughShownText_data()
{
    // The screens stage from the label texts; those carry the locale's
    // separators, grouping included.
    QTest::addColumn<QLocale>("locale");
    // Four locales times seven cases. Each case writes the numbers the way the screen labels do,
    // then stages from what reads back.
    QTest::addColumn<double>("gfr");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("stage");
    const QLocale french(QLocale::French, QLocale::France); // a blank groups thousands
    for (const QLocale &locale : {English, German, french, Spanish}) {
        const QByteArray name = locale.name().toLatin1();
        QTest::addRow("%s 90/29.99", name.constData()) << locale << 90.0 << 29.99 << "1 A1";
        QTest::addRow("%s 89.99/30", name.constData()) << locale << 89.99 << 30.0 << "2 A2";
        // 89.996 is written as 90.00, so staging from the shown text gives G1 rather than the G2
        // of the raw value.
        QTest::addRow("%s 89.996 shows 90", name.constData()) << locale << 89.996 << 30.0 << "1 A2";
        QTest::addRow("%s 14.99/300", name.constData()) << locale << 14.99 << 300.0 << "5 A3";
        QTest::addRow("%s ratio 2000", name.constData()) << locale << 61.95 << 2000.0 << "2 A3";
        QTest::addRow("%s ratio 10000", name.constData()) << locale << 1500.0 << 10000.0 << "1 A3";
        // NaN stands for no ratio: the text becomes noValueText, which reads as 0 and so yields
        // "-".
        QTest::addRow("%s no ratio", name.constData()) << locale << 61.95 << std::nan("") << "-";
    }
}

void TestRenalCore::stagingThroughShownText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, gfr);
    QFETCH(double, ratio);
    QFETCH(QString, stage);
    const QString gfrText = formatNumber(gfr, Pattern::Grouped, locale);
    const QString ratioText = std::isnan(ratio) ? noValueText()
                                                : formatNumber(ratio, Pattern::BlankGrouped, locale);
    // readNumber is called without its flag here, so a refused text gives 0, which stageFor treats
    // as missing.
    QCOMPARE(stageFor(readNumber(gfrText, locale), readNumber(ratioText, locale)), stage);
}

void TestRenalCore::stageFromCalculation_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("stage");
    // The marker is the index of the KDIGO cell, 3 x row + column + 1. For example, "3a A2" is row
    // 2 and column 1, giving 8. A stage of "-" gives 0.
    QTest::addColumn<int>("marker");
    QTest::newRow("default male") << "" << "2 A2" << 5;
    QTest::newRow("default female") << "sex=1" << "3a A2" << 8;
    QTest::newRow("ratio 2000") << "e7=1000 e8=50" << "2 A3" << 6;
    QTest::newRow("no ratio") << "e8=0" << "-" << 0;
}

void TestRenalCore::stageFromCalculation()
{
    QFETCH(QString, changes);
    QFETCH(QString, stage);
    QFETCH(int, marker);
    const RenalResult r = calculate(patientWith(changes));
    QCOMPARE(r.stage, stage);
    QCOMPARE(kdigoMarkerFor(r.stage), marker);
    // The same stage whatever the locale the shown texts were written in.
    for (const QLocale &locale : {English, German}) {
        // The shown S08 and S09 texts of the same result are read back in each locale and must
        // stage the same way as the result itself.
        const double g = readNumber(resultText(r, 8, locale), locale);
        const double a = readNumber(resultText(r, 9, locale), locale);
        QCOMPARE(stageFor(g, a), stage);
    }
}

// The 18 cells are stored row by row, six G rows by three A columns, so cells[row * 3 + col] holds
// stage "G A(col + 1)" with marker 3 x row + col + 1. Every cell in a column shares its x and
// every cell in a row shares its y. By that indexing, cells[4] is "2 A2", cells[8] "3a A3",
// cells[9] "3b A1" and cells[11] "3b A3".
void TestRenalCore::kdigoCells()
{
    const KdigoCell *cells = renal::kdigoCells();
    const char *rows[] = {"1", "2", "3a", "3b", "4", "5"};
    const int ys[] = {75, 101, 128, 153, 180, 205};
    const int xs[] = {103, 156, 210};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 3; ++col) {
            const KdigoCell &cell = cells[row * 3 + col];
            const QString text = QStringLiteral("%1 A%2").arg(QLatin1String(rows[row])).arg(col + 1);
            QCOMPARE(QLatin1String(cell.stage), text);
            QCOMPARE(cell.marker, 3 * row + col + 1);
            QCOMPARE(kdigoMarkerFor(text), cell.marker);
            QCOMPARE(cell.x, xs[col]);
            QCOMPARE(cell.y, ys[row]);
        }
    }
    QCOMPARE(cells[0].fill, 0xFF7FFF00u);  // chartreuse
    QCOMPARE(cells[4].fill, 0xFFFFD700u);  // gold
    QCOMPARE(cells[8].fill, 0xFFDC143Cu);  // crimson
    QCOMPARE(cells[9].fill, 0xFFFFA500u);  // orange
    QCOMPARE(cells[11].fill, 0xFFFF0000u); // red
    // Text that names no cell, such as "-" or the labels' initial "0", gives marker 0.
    QCOMPARE(kdigoMarkerFor(QStringLiteral("-")), 0);
    QCOMPARE(kdigoMarkerFor(QStringLiteral("0")), 0);
}

// Each row gives a ratio and the slider maximum under each rule. The steps are 100, 1000, 5000 and
// 10000: 99 still fits 100, but 99.5 needs 1000, and 5000 moves up to 10000. Above 9999, the
// calculation rule uses the ratio itself, while the hand rule stays capped at 10000.
void TestRenalCore::sliderScale_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("calculation");
    QTest::addColumn<double>("hand");
    QTest::newRow("0") << 0.0 << 100.0 << 100.0;
    QTest::newRow("98.99") << 98.99 << 100.0 << 100.0;
    QTest::newRow("99") << 99.0 << 100.0 << 100.0;
    QTest::newRow("99.5") << 99.5 << 1000.0 << 1000.0;
    QTest::newRow("250") << 250.0 << 1000.0 << 1000.0;
    QTest::newRow("999") << 999.0 << 1000.0 << 1000.0;
    QTest::newRow("2000") << 2000.0 << 5000.0 << 5000.0;
    QTest::newRow("4999") << 4999.0 << 5000.0 << 5000.0;
    QTest::newRow("5000") << 5000.0 << 10000.0 << 10000.0;
    QTest::newRow("9999") << 9999.0 << 10000.0 << 10000.0;
    QTest::newRow("12000") << 12000.0 << 12000.0 << 10000.0;
}

void TestRenalCore::sliderScale()
{
    QFETCH(double, ratio);
    QFETCH(double, calculation);
    QFETCH(double, hand);
    QCOMPARE(ratioSliderMaximum(ratio, ScaleRule::Calculation), calculation);
    QCOMPARE(ratioSliderMaximum(ratio, ScaleRule::Hand), hand);
}

// The rows fix the screening rules. An eGFR under 90 is low, so 89.99 is low and 90 is not. A
// ratio above 30 is albuminuria, so 30.01 counts and 30 does not. A man under 50 takes the Men
// path and from 50 the NoMen path, while a woman takes the Women path at any age. A path is chosen
// only when some alert is raised. Under 2 years nothing is decided, and age 0 is refused.
void TestRenalCore::screening_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("gfr");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("female");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("lowGfr");
    QTest::addColumn<bool>("albuminuria");
    QTest::addColumn<FlowPath>("path");
    QTest::newRow("default male 35") << 35.0 << 61.95 << 31.03 << false << false << true << true << FlowPath::Men;
    QTest::newRow("male 49") << 49.0 << 61.95 << 31.03 << false << false << true << true << FlowPath::Men;
    QTest::newRow("male 50") << 50.0 << 61.95 << 31.03 << false << false << true << true << FlowPath::NoMen;
    // The exact age: 49.99 is under 50; under 2 years nothing is decided.
    QTest::newRow("male 49.99") << 49.99 << 61.95 << 31.03 << false << false << true << true << FlowPath::Men;
    QTest::newRow("boy 1.99") << 1.99 << 61.95 << 31.03 << false << false << false << false << FlowPath::None;
    QTest::newRow("boy 2") << 2.0 << 61.95 << 31.03 << false << false << true << true << FlowPath::Men;
    QTest::newRow("female") << 35.0 << 46.54 << 31.03 << true << false << true << true << FlowPath::Women;
    QTest::newRow("female 80") << 80.0 << 46.54 << 31.03 << true << false << true << true << FlowPath::Women;
    QTest::newRow("gfr 95 ratio 45") << 35.0 << 95.0 << 45.0 << false << false << false << true << FlowPath::Men;
    QTest::newRow("gfr 90 ratio 30") << 35.0 << 90.0 << 30.0 << false << false << false << false << FlowPath::None;
    QTest::newRow("gfr 89.99") << 35.0 << 89.99 << 0.0 << false << false << true << false << FlowPath::Men;
    QTest::newRow("ratio 30.01") << 35.0 << 120.0 << 30.01 << true << false << false << true << FlowPath::Women;
    QTest::newRow("age 0") << 0.0 << 61.95 << 31.03 << false << true << false << false << FlowPath::None;
}

void TestRenalCore::screening()
{
    QFETCH(double, age);
    QFETCH(double, gfr);
    QFETCH(double, ratio);
    QFETCH(bool, female);
    QFETCH(bool, refused);
    QFETCH(bool, lowGfr);
    QFETCH(bool, albuminuria);
    QFETCH(FlowPath, path);
    // The age is passed with its decimals, so 49.99 stays under 50 and 1.99 under 2.
    const Screening s = screen(age, gfr, ratio, female ? Sex::Female : Sex::Male);
    QCOMPARE(s.ageRefused, refused);
    QCOMPARE(s.lowGfr, lowGfr);
    QCOMPARE(s.albuminuria, albuminuria);
    QCOMPARE(s.path, path);
}

// slidersFor splits a field text into its whole part and its hundredths, for example "500.99" into
// 500 and 99, reading the decimal separator of the locale. Unreadable text gives 0 and 0.
void TestRenalCore::dataEntry_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("hundredths");
    QTest::newRow("height") << English << "1.75" << 1 << 75;
    QTest::newRow("height comma") << German << "1,75" << 1 << 75;
    QTest::newRow("creatinine") << English << "1.45" << 1 << 45;
    QTest::newRow("cystatin") << English << "0.98" << 0 << 98;
    QTest::newRow("urea max") << English << "500.99" << 500 << 99;
    QTest::newRow("one cent") << English << "0.01" << 0 << 1;
    QTest::newRow("age") << English << "7" << 7 << 0;
    QTest::newRow("unreadable") << English << "-.--" << 0 << 0;
}

void TestRenalCore::dataEntry()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(int, whole);
    QFETCH(int, hundredths);
    const SliderValues s = slidersFor(text, locale);
    QCOMPARE(s.whole, whole);
    QCOMPARE(s.hundredths, hundredths);
    // The sliders give the text back (fields with two decimals).
    if (text.size() > 2 && text != noValueText())
        QCOMPARE(textFor(s.whole, s.hundredths, locale), text);
}

void TestRenalCore::fieldTable()
{
    // Indexed by field number minus 1, like the defaults below, and checked against the field
    // table's own order.
    const int maxima[] = {120, 200, 3, 20, 500, 10, 1000, 500, 10, 50};
    const char *defaults[] = {"35", "75.00", "1.75", "1.45", "40.00", "0.98", "45.00", "145.00", "4.00", "9.00"};
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(inputField(n).number, n);
        QCOMPARE(inputField(n).wholeMaximum, maxima[n - 1]);
        QCOMPARE(fieldText(n, inputField(n).defaultValue, English), QString::fromLatin1(defaults[n - 1]));
    }
    // Field 1, the age, is written without decimals even at 0, while the others keep two.
    QCOMPARE(fieldText(1, 0, English), QStringLiteral("0"));
    QCOMPARE(fieldText(2, 0, English), QStringLiteral("0.00"));
    // introducir truncates the whole part and adds the hundredths.
    QCOMPARE(textFor(1, 5, English), QStringLiteral("1.05"));
    QCOMPARE(textFor(2, 5, English), QStringLiteral("2.05"));
    // A whole part of 3.7 is truncated to 3 before the 99 hundredths are added.
    QCOMPARE(textFor(3.7, 99, English), QStringLiteral("3.99"));
    QCOMPARE(textFor(500, 99, German), QStringLiteral("500,99"));

    // What the fields would hold: the age whole, the rest with two decimals.
    RenalInput raw = defaultPatient();
    raw.age = 34.6;
    raw.height = 1.754;
    const RenalInput shown = roundedAsShown(raw);
    QCOMPARE(shown.age, 35.0);
    QCOMPARE(shown.height, 1.75);
    QCOMPARE(shown.weight, 75.0);
}

// The four reports cover both languages with and without the Afro-American flag.
// defaultpatient::report returns only the leading lines that the rows compare.
void TestRenalCore::reportDefaultPatient_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<bool>("afro");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English, 29 lines") << false << false << defaultpatient::report(false, false);
    QTest::newRow("Spanish, 29 lines") << true << false << defaultpatient::report(true, false);
    QTest::newRow("English, 30 lines") << false << true << defaultpatient::report(false, true);
    QTest::newRow("Spanish, 30 lines") << true << true << defaultpatient::report(true, true);
}

void TestRenalCore::reportDefaultPatient()
{
    QFETCH(bool, spanish);
    QFETCH(bool, afro);
    QFETCH(QStringList, expected);
    const RenalInput in = defaultPatient(Sex::Male, afro);
    // The report is built in two steps: reportTexts turns inputs and results into texts with the
    // English locale, then reportLines assembles the lines in either language.
    const QStringList lines = reportLines(reportTexts(in, calculate(in), English), spanish);
    // The header, the report's own lines, then the further eGFRs (5 lines)
    // and the confirmation with cystatin C.
    QCOMPARE(lines.size(), (afro ? 33 : 32) + 6);
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // The time of the calculation as the caller gives it.
    ReportTexts texts = reportTexts(in, calculate(in), English);
    texts.calculatedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 2));
    QCOMPARE(reportLines(texts, spanish).mid(0, expected.size()),
             defaultpatient::report(spanish, afro, QStringLiteral("2026-03-05 14:02")));
}

// Mimics the labels before any calculation: every result and the stage hold "0", and the inputs
// are zero. With no calculation time the header says so, and the staging equation is shown as "-".
void TestRenalCore::reportBeforeCalculation()
{
    // Start values: inputs 0, results and stage the labels' initial "0".
    ReportTexts t;
    t.entry[0] = QStringLiteral("0");
    for (int n = 1; n < 10; ++n)
        t.entry[n] = QStringLiteral("0.00");
    t.sex = QStringLiteral("F");
    t.stage = QStringLiteral("0");
    for (QString &s : t.result)
        s = QStringLiteral("0");
    const QStringList lines = reportLines(t, false);
    QCOMPARE(lines.size(), 32);
    QCOMPARE(lines.at(1), QStringLiteral("Not calculated yet."));
    QCOMPARE(lines.at(2), QStringLiteral("Staging equation: -."));
    QCOMPARE(lines.at(6), QStringLiteral("Age: 0 Years."));
    QCOMPARE(lines.at(15), QStringLiteral("Calcium (Ca): 0.00 mg/dL."));
    QCOMPARE(lines.at(16), QStringLiteral("Sex: FEMALE."));
    QCOMPARE(lines.at(19), QStringLiteral("CKD STAGE: 0"));
    QCOMPARE(lines.at(23), QStringLiteral("Cockcroft-Gault (Body Surface): 0 (mL/min)/1.73 m2."));
    QCOMPARE(lines.at(27), QStringLiteral("CKD-EPI 2009: 0 (mL/min)/1.73 m2."));
    QCOMPARE(lines.at(31), QStringLiteral("Corrected Ca by Albumin: 0 mg/dL."));
    // Only "M" gives male: any other sex text, "x" included, prints as female.
    t.sex = QStringLiteral("x"); // anything but "M" is female
    QCOMPARE(reportLines(t, true).at(16), QStringLiteral("Sexo: FEMENINO."));
}

// The further lines start at index 32. Children get two extra CKiD U25 lines and, where relevant,
// the reason for a missing stage. The confirmation line states whether its G category matches the
// staging one. The risk line appears only when the risk is applicable, with a note when the eGFR
// is under 10.
void TestRenalCore::reportFurtherLines_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<AdultEquation>("equation");
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QStringList>("further"); // the lines after the 32 of the report
    QTest::addColumn<QString>("ckdEpiLine");  // the report's own CKD-EPI 2009 line
    QTest::addColumn<QString>("stagingLine"); // the header's staging equation

    const AdultEquation e2009 = AdultEquation::CkdEpi2009;
    // Values: python3 reference_values.py.
    QTest::newRow("default patient")
        << "" << e2009 << false
        << QStringList{"CKD-EPI 2021: 64.45 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 77.57 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 62.93 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 88.91 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 75.92 (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): 73.62 (mL/min)/1.73 m2, G2, "
                       "the same G category as the staging eGFR."}
        << "CKD-EPI 2009: 61.95 (mL/min)/1.73 m2." << "Staging equation: CKD-EPI 2009.";
    QTest::newRow("default patient, 2021, Spanish")
        << "" << AdultEquation::CkdEpi2021 << true
        << QStringList{"CKD-EPI 2021: 64.45 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinina Cistatina): 77.57 (mL/min)/1.73 m2.",
                       "EKFC (Creatinina): 62.93 (mL/min)/1.73 m2.", "EKFC (Cistatina C): 88.91 (mL/min)/1.73 m2.",
                       "EKFC (Creatinina Cistatina C): 75.92 (mL/min)/1.73 m2.",
                       QString::fromUtf8("Confirmación con cistatina C, CKD-EPI 2021 (Creatinina Cistatina): 77.57 "
                                         "(mL/min)/1.73 m2, G2, la misma categoría G que el FGe de estadificación.")}
        << "CKD-EPI 2009: 61.95 (mL/min)/1.73 m2." << QString::fromUtf8("Ecuación de estadificación: CKD-EPI 2021.");
    QTest::newRow("default patient, EKFC")
        << "" << AdultEquation::Ekfc << false
        << QStringList{"CKD-EPI 2021: 64.45 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 77.57 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 62.93 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 88.91 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 75.92 (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, EKFC (Creatinine Cystatin C): 75.92 (mL/min)/1.73 m2, G2, "
                       "the same G category as the staging eGFR."}
        << "CKD-EPI 2009: 61.95 (mL/min)/1.73 m2." << "Staging equation: EKFC.";
    // The boy of 11: the CKD-EPI 2009 line keeps its value (python3: 130.52),
    // the central result is the CKiD U25 one; its cystatin C value is G2.
    QTest::newRow("boy of 11")
        << "e1=11 e3=1.2 e4=0.9 e6=1.3" << e2009 << false
        << QStringList{"CKD-EPI 2021: 132.61 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 88.64 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 64.64 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 64.57 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 64.61 (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinine): 51.59 (mL/min)/1.73 m2.",
                       "CKiD U25 (Cystatin C): 64.20 (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, CKiD U25 (Cystatin C): 64.20 (mL/min)/1.73 m2, G2 "
                       "while the staging eGFR is G3a."}
        << "CKD-EPI 2009: 130.52 (mL/min)/1.73 m2." << "Staging equation: CKiD U25.";
    QTest::newRow("girl of 15, Spanish")
        << "e1=15 e3=1.6 e4=1.9 e6=1.6 sex=1" << e2009 << true
        << QStringList{"CKD-EPI 2021: 39.50 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinina Cistatina): 41.53 (mL/min)/1.73 m2.",
                       "EKFC (Creatinina): 30.82 (mL/min)/1.73 m2.", "EKFC (Cistatina C): 51.04 (mL/min)/1.73 m2.",
                       "EKFC (Creatinina Cistatina C): 40.93 (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinina): 32.55 (mL/min)/1.73 m2.",
                       "CKiD U25 (Cistatina C): 46.14 (mL/min)/1.73 m2.",
                       QString::fromUtf8("Confirmación con cistatina C, CKiD U25 (Cistatina C): 46.14 (mL/min)/1.73 "
                                         "m2, G3a mientras que el FGe de estadificación es G3b.")}
        << "CKD-EPI 2009: 38.63 (mL/min)/1.73 m2." << QString::fromUtf8("Ecuación de estadificación: CKiD U25.");
    // 25 years: CKiD U25 beside the adult value, in another G category.
    QTest::newRow("25, no cystatin")
        << "e1=25 e3=1.4 e4=0.9 e6=0" << e2009 << false
        << QStringList{"CKD-EPI 2021: 121.55 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): -.-- (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 107.86 (mL/min)/1.73 m2.", "EKFC (Cystatin C): -.-- (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): -.-- (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinine): 79.02 (mL/min)/1.73 m2.",
                       "CKiD U25 (Cystatin C): -.-- (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): -.-- (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinine) beside CKD-EPI 2009, 18 to 25 years: 79.02 (mL/min)/1.73 m2, G2 "
                       "while the staging eGFR is G1."}
        << "CKD-EPI 2009: 118.29 (mL/min)/1.73 m2." << "Staging equation: CKD-EPI 2009.";
    // The kidney failure risk, and its note below an eGFR of 10.
    QTest::newRow("man of 60, KFRE")
        << "e1=60 e4=2.4 e7=300 e8=100" << e2009 << false
        << QStringList{"CKD-EPI 2021: 30.13 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 53.48 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 29.10 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 77.69 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 53.39 (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): 47.98 (mL/min)/1.73 m2, G3a "
                       "while the staging eGFR is G4.",
                       "Kidney failure risk (KFRE, 4 variables, Tangri 2011, recalibrated 2016, outside North "
                       "America): 2 years 7.07 %, 5 years 24.72 %."}
        << "CKD-EPI 2009: 28.26 (mL/min)/1.73 m2." << "Staging equation: CKD-EPI 2009.";
    QTest::newRow("man of 70, KFRE below 10")
        << "e1=70 e4=6 e7=300 e8=100" << e2009 << false
        << QStringList{"CKD-EPI 2021: 9.43 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 31.24 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 9.33 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 74.80 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 42.06 (mL/min)/1.73 m2.",
                       "Cystatin C confirmation, CKD-EPI 2012 (Creatinine Cystatin): 26.31 (mL/min)/1.73 m2, G4 "
                       "while the staging eGFR is G5.",
                       "Kidney failure risk (KFRE, 4 variables, Tangri 2011, recalibrated 2016, outside North "
                       "America): 2 years 40.51 %, 5 years 86.62 %.",
                       "KFRE: eGFR under 10, outside the range the equation was validated in."}
        << "CKD-EPI 2009: 8.70 (mL/min)/1.73 m2." << "Staging equation: CKD-EPI 2009.";
    // A child without a height: why CKiD U25 creatinine and the stage are missing.
    QTest::newRow("boy of 10 without a height")
        << "e1=10 e3=0 e4=0.9 e6=1.1" << e2009 << false
        << QStringList{"CKD-EPI 2021: 133.44 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 101.34 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): 59.51 (mL/min)/1.73 m2.", "EKFC (Cystatin C): 78.01 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): 68.76 (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinine): -.-- (mL/min)/1.73 m2: height needed for CKiD U25.",
                       "CKiD U25 (Cystatin C): 75.05 (mL/min)/1.73 m2.",
                       "No CKD stage: height needed for CKiD U25.",
                       "Cystatin C confirmation, CKiD U25 (Cystatin C): 75.05 (mL/min)/1.73 m2."}
        << "CKD-EPI 2009: 131.44 (mL/min)/1.73 m2." << "Staging equation: CKiD U25.";
    // An infant: values, but no stage, with the reason.
    QTest::newRow("infant of 1.5")
        << "e1=1.5 e3=0.8 e4=0.4 e6=1.1" << e2009 << false
        << QStringList{"CKD-EPI 2021: 179.72 (mL/min)/1.73 m2.",
                       "CKD-EPI 2021 (Creatinine Cystatin): 117.73 (mL/min)/1.73 m2.",
                       "EKFC (Creatinine): -.-- (mL/min)/1.73 m2.", "EKFC (Cystatin C): -.-- (mL/min)/1.73 m2.",
                       "EKFC (Creatinine Cystatin C): -.-- (mL/min)/1.73 m2.",
                       "CKiD U25 (Creatinine): 71.74 (mL/min)/1.73 m2.",
                       "CKiD U25 (Cystatin C): 68.39 (mL/min)/1.73 m2.",
                       "No CKD stage: no G category and no screening alert under 2 years (KDIGO does not grade "
                       "the GFR before 2 years).",
                       "Cystatin C confirmation, CKiD U25 (Cystatin C): 68.39 (mL/min)/1.73 m2."}
        << "CKD-EPI 2009: 194.71 (mL/min)/1.73 m2." << "Staging equation: CKiD U25.";
}

void TestRenalCore::reportFurtherLines()
{
    QFETCH(QString, patient);
    QFETCH(AdultEquation, equation);
    QFETCH(bool, spanish);
    QFETCH(QStringList, further);
    QFETCH(QString, ckdEpiLine);
    QFETCH(QString, stagingLine);
    const RenalInput in = patientWith(patient);
    const RenalResult r = calculate(in, 0.0, equation);
    const QStringList lines = reportLines(reportTexts(in, r, English), spanish);
    // The full list is compared, so an extra or missing further line fails as well as a wrong
    // text.
    QCOMPARE(lines.mid(32), further);
    // Index 27 keeps the CKD-EPI 2009 value even when a child stages with CKiD U25, for example
    // 130.52 for the boy of 11. Index 2 names the equation actually used for staging.
    QCOMPARE(lines.at(27), ckdEpiLine);
    QCOMPARE(lines.at(2), stagingLine);
}

// The hand-set mark appears only when the ratio came from the slider, which requires both urine
// inputs to be 0. Passing 250 for the measured default patient is ignored, and the line shows
// 31.03 without a mark. The two blanks after the colon are the label's own blank plus the leading
// blank of the BlankGrouped ratio.
void TestRenalCore::reportMarksHandSetRatio()
{
    // Both urine inputs 0 and a ratio of 250 set by hand: the ratio line says so.
    const RenalInput in = patientWith(QStringLiteral("e7=0 e8=0"));
    const RenalResult r = calculate(in, 250.0);
    QVERIFY(r.ratioFromManual);
    QStringList lines = reportLines(reportTexts(in, r, English), false);
    QCOMPARE(lines.at(30), QStringLiteral("Album./Creatinine in Urine:  250.00 mg/g (set by hand)."));
    // The locale given to reportTexts sets the number format, here "250,00", while the flag given
    // to reportLines sets the words.
    lines = reportLines(reportTexts(in, r, Spanish), true);
    QCOMPARE(lines.at(30), QString::fromUtf8("Albúmina/Creatinina en Orina:  250,00 mg/g (fijado a mano)."));
    // Measured: no mark.
    const RenalInput measured = defaultPatient();
    QCOMPARE(reportLines(reportTexts(measured, calculate(measured, 250.0), English), false).at(30),
             QStringLiteral("Album./Creatinine in Urine:  31.03 mg/g."));
    // A ratio of 2000 in Spanish: grouped like the pattern, "2.000,00".
    const RenalInput high = patientWith(QStringLiteral("e7=1000 e8=50"));
    QCOMPARE(reportLines(reportTexts(high, calculate(high), Spanish), true).at(30),
             QString::fromUtf8("Albúmina/Creatinina en Orina:  2.000,00 mg/g."));
}

// A batch age of 17.5 must keep its decimals both in the report and in staging. Rounding it to 18
// would turn the child into an adult and switch the staging equation from CKiD U25. A whole age of
// 18 is printed without decimals.
void TestRenalCore::reportKeepsTheDecimalsOfAnAge()
{
    // A batch age of 17.5 is a child's: written with its decimals, never as 18.
    const RenalInput in = patientWith(QStringLiteral("e1=17.5 e3=1.4 e4=0.9 e6=1.1"));
    const QStringList lines = reportLines(reportTexts(in, calculate(in), English), false);
    QCOMPARE(lines.at(6), QStringLiteral("Age: 17.50 Years."));
    QCOMPARE(lines.at(2), QStringLiteral("Staging equation: CKiD U25."));
    const RenalInput whole = patientWith(QStringLiteral("e1=18"));
    QCOMPARE(reportLines(reportTexts(whole, calculate(whole), English), false).at(6), QStringLiteral("Age: 18 Years."));
}

// Supplies main with a QCoreApplication and no GUI. The moc file is included because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestRenalCore)
#include "tst_renalcore.moc"
