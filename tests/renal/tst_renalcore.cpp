// Renal calculator core: equations, failures, number formats, staging, the
// ratio slider scale, the screening check, the data-entry conversions and the
// clipboard report. Expected numbers come from tests/renal/reference_values.py
// (python3, the published equations written out independently) or by hand
// where noted.

#include "defaultpatient.h"

#include "renal/dataentry.h"
#include "renal/renalcore.h"
#include "renal/renalformat.h"
#include "renal/report.h"
#include "renal/staging.h"

#include <QtTest>

#include <cmath>

using namespace renal;

Q_DECLARE_METATYPE(renal::Pattern)
Q_DECLARE_METATYPE(renal::FlowPath)

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany); // decimal comma, "." groups

RenalInput defaultPatient(Sex sex = Sex::Male, bool afro = false)
{
    RenalInput in;
    in.age = 35;
    in.weight = 75;
    in.height = 1.75;
    in.serumCreatinine = 1.45;
    in.urea = 40;
    in.cystatinC = 0.98;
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
    RenalInput in = defaultPatient();
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = change.split(QLatin1Char('='));
        const QString key = parts.value(0);
        const double value = parts.value(1).toDouble();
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

class TestRenalCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(English); }

    void powerRule_data();
    void powerRule();

    void equations_data();
    void equations();
    void afroAmericanFactors();

    void failures_data();
    void failures();

    void manualRatioStandsIn();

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
};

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
    const RenalResult r = calculate(defaultPatient(sex ? Sex::Female : Sex::Male, afro));
    QVERIFY(r.field(field).has_value());
    QVERIFY2(std::fabs(*r.field(field) - expected) < 5e-6,
             qPrintable(QString::number(*r.field(field), 'f', 8)));
    QCOMPARE(resultText(r, field, English), shown);
}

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

void TestRenalCore::failures_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("shown"); // S01..S12 in English settings
    QTest::addColumn<QString>("stage");

    // Values: python3 reference_values.py, and by hand for 0-based results.
    const QStringList male = defaultpatient::shownResults(false, false);
    auto with = [&](std::initializer_list<std::pair<int, const char *>> diffs) {
        QStringList s = male;
        for (const auto &d : diffs)
            s[d.first - 1] = QString::fromUtf8(d.second);
        return s;
    };
    QTest::newRow("cystatin C 0") << "e6=0" << with({{10, "-.--"}, {11, "-.--"}}) << "2 A2";
    QTest::newRow("serum creatinine 0")
        << "e4=0"
        << with({{4, "-.--"}, {7, "-.--"}, {6, "-.--"}, {5, "-.--"}, {2, "-.--"}, {10, "-.--"}, {8, "0.00"}})
        << "-";
    QTest::newRow("height 0") << "e3=0" << with({{1, "-.--"}, {3, "0.00"}, {5, "-.--"}, {2, "-.--"}})
                              << "2 A2";
    QTest::newRow("weight and height 0")
        << "e2=0 e3=0" << with({{1, "-.--"}, {3, "0.00"}, {5, "-.--"}, {2, "-.--"}}) << "2 A2";
    QTest::newRow("urine creatinine 0") << "e8=0" << with({{9, "-.--"}}) << "-";
    QTest::newRow("both urine inputs 0") << "e7=0 e8=0" << with({{9, "-.--"}}) << "-";
    // python3: eGFR, CKD-EPI 2012 and Cockcroft-Gault with age 0 (0.993^0 = 1, 140 x 75 / (1.45 x 72)).
    QTest::newRow("age 0") << "e1=0"
                           << with({{4, "-.--"}, {7, "-.--"}, {6, "-.--"}, {8, "79.21"}, {10, "87.74"},
                                    {11, "101.58"}, {5, "100.57"}, {2, "91.42"}})
                           << "2 A2";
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
    if (!r.albuminCreatinine.has_value())
        QCOMPARE(r.ratio, 0.0);
}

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
    QTest::newRow("no negative zero") << English << -0.001 << Pattern::BlankGrouped << " 0.00";
    QTest::newRow("negative kept") << English << -4.8 << Pattern::BlankGrouped << " -4.80";
    QTest::newRow("not finite") << English << std::nan("") << Pattern::TwoDecimals << "0";
    // The C locale usually omits grouping; the pattern still groups.
    QTest::newRow("C locale groups") << QLocale::c() << 2000.0 << Pattern::Grouped << "2,000.00";
}

void TestRenalCore::formats()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(Pattern, pattern);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value, pattern, locale), text);
    // Reading back what was written gives the shown value.
    if (std::isfinite(value) && pattern != Pattern::Whole)
        QCOMPARE(readNumber(text, locale), shownTwoDecimals(value));
}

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
}

void TestRenalCore::reading()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool read = !ok;
    QCOMPARE(readNumber(text, locale, &read), value);
    QCOMPARE(read, ok);
}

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
    QTest::newRow("gfr under 1") << 0.99 << 45.0 << "-";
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
    QTest::addColumn<double>("gfr");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("stage");
    const QLocale french(QLocale::French, QLocale::France); // a blank groups thousands
    for (const QLocale &locale : {English, German, french}) {
        const QByteArray name = locale.name().toLatin1();
        QTest::addRow("%s 90/29.99", name.constData()) << locale << 90.0 << 29.99 << "1 A1";
        QTest::addRow("%s 89.99/30", name.constData()) << locale << 89.99 << 30.0 << "2 A2";
        QTest::addRow("%s 89.996 shows 90", name.constData()) << locale << 89.996 << 30.0 << "1 A2";
        QTest::addRow("%s 14.99/300", name.constData()) << locale << 14.99 << 300.0 << "5 A3";
        QTest::addRow("%s ratio 2000", name.constData()) << locale << 61.95 << 2000.0 << "2 A3";
        QTest::addRow("%s ratio 10000", name.constData()) << locale << 1500.0 << 10000.0 << "1 A3";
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
    QCOMPARE(stageFor(readNumber(gfrText, locale), readNumber(ratioText, locale)), stage);
}

void TestRenalCore::stageFromCalculation_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("stage");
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
        const double g = readNumber(resultText(r, 8, locale), locale);
        const double a = readNumber(resultText(r, 9, locale), locale);
        QCOMPARE(stageFor(g, a), stage);
    }
}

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
    QCOMPARE(kdigoMarkerFor(QStringLiteral("-")), 0);
    QCOMPARE(kdigoMarkerFor(QStringLiteral("0")), 0);
}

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
    const Screening s = screen(age, gfr, ratio, female ? Sex::Female : Sex::Male);
    QCOMPARE(s.ageRefused, refused);
    QCOMPARE(s.lowGfr, lowGfr);
    QCOMPARE(s.albuminuria, albuminuria);
    QCOMPARE(s.path, path);
}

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
    const int maxima[] = {120, 200, 3, 20, 500, 10, 1000, 500, 10, 50};
    const char *defaults[] = {"35", "75.00", "1.75", "1.45", "40.00", "0.98", "45.00", "145.00", "4.00", "9.00"};
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(inputField(n).number, n);
        QCOMPARE(inputField(n).wholeMaximum, maxima[n - 1]);
        QCOMPARE(fieldText(n, inputField(n).defaultValue, English), QString::fromLatin1(defaults[n - 1]));
    }
    QCOMPARE(fieldText(1, 0, English), QStringLiteral("0"));
    QCOMPARE(fieldText(2, 0, English), QStringLiteral("0.00"));
    // introducir truncates the whole part and adds the hundredths.
    QCOMPARE(textFor(1, 5, English), QStringLiteral("1.05"));
    QCOMPARE(textFor(2, 5, English), QStringLiteral("2.05"));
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
    const QStringList lines = reportLines(reportTexts(in, calculate(in), English), spanish);
    QCOMPARE(lines.size(), afro ? 30 : 29);
    QCOMPARE(lines, expected);
}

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
    QCOMPARE(lines.size(), 29);
    QCOMPARE(lines.at(3), QStringLiteral("Age: 0 Years."));
    QCOMPARE(lines.at(12), QStringLiteral("Calcium (Ca): 0.00 mg/dL."));
    QCOMPARE(lines.at(13), QStringLiteral("Sex: FEMALE."));
    QCOMPARE(lines.at(16), QStringLiteral("CKD STAGE: 0"));
    QCOMPARE(lines.at(20), QStringLiteral("Cockcroft-Gault (Body Surface): 0 (mL/min)/1.73 m2."));
    QCOMPARE(lines.at(28), QStringLiteral("Corrected Ca by Albumin: 0 mg/dL."));
    t.sex = QStringLiteral("x"); // anything but "M" is female
    QCOMPARE(reportLines(t, true).at(13), QStringLiteral("Sexo: FEMENINO."));
}

QTEST_GUILESS_MAIN(TestRenalCore)
#include "tst_renalcore.moc"
