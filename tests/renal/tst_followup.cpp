// The renal follow-up: the slope and its interval, the progression classes,
// the one equation of a series, visits on one day, the certain drift, the
// quantile of Student's t, the series file, and the cohort command line.

#include "renal/core/followup.h"
#include "renal/core/followupcommand.h"
#include "renal/core/followupcsv.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace renal;

namespace {

// Day zero for points(): every day offset in this file's trend tests counts from this date.
const QDate Start(2010, 1, 1);

// Points at the given day offsets from 2010-01-01 with the given eGFRs.
std::vector<TrendPoint> points(const QList<int> &days, const QList<double> &egfr)
{
    // Every point gets std::nullopt and true as its last two members. days and egfr must be the
    // same length, because at() asserts on a missing index.
    std::vector<TrendPoint> out;
    for (int i = 0; i < days.size(); ++i)
        out.push_back({Start.addDays(days.at(i)), egfr.at(i), std::nullopt, true});
    return out;
}

// Only date, age, creatinine and height are set. A height of 0 when none is given is what makes a
// child's visit report HeightNeededForCkidU25 in seriesModel.
FollowUpVisit visit(const QDate &date, double age, double creatinine, double height = 0)
{
    FollowUpVisit v;
    v.date = date;
    v.age = age;
    v.creatinine = creatinine;
    v.height = height;
    return v;
}

struct Outcome
{
    int code = -1;
    QByteArray out;
    QStringList err;
};

// Works like the equation test's run, but always calls runFollowUpCommand. Standard input defaults
// to empty for runs that never read it.
Outcome run(const QStringList &arguments, const QByteArray &standardInput = {})
{
    Outcome outcome;
    QBuffer in;
    in.setData(standardInput);
    in.open(QIODevice::ReadOnly);
    QBuffer out(&outcome.out);
    out.open(QIODevice::WriteOnly);
    app::CommandStreams streams;
    streams.in = &in;
    streams.out = &out;
    streams.err = [&outcome](const QString &line) { outcome.err << line; };
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    outcome.code = runFollowUpCommand(bytes, streams);
    return outcome;
}

} // namespace

class TestFollowUp : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void slopeAndClass_data();
    void slopeAndClass();
    void noisySeriesWorkedByHand();
    void noSlopeAndWhy_data();
    void noSlopeAndWhy();
    void visitsOnOneDayAndAnyOrder();
    void certainDrift_data();
    void certainDrift();
    void albuminuriaCategories_data();
    void albuminuriaCategories();
    void tQuantileAgainstTables_data();
    void tQuantileAgainstTables();
    void exactAge_data();
    void exactAge();
    void isoDates_data();
    void isoDates();
    void oneEquationForTheSeries_data();
    void oneEquationForTheSeries();
    void seriesModel();
    void fileRoundTrip();
    void fileWithTwoPatientsRefused();

    void commandRowsAndColumnsInAnyOrder();
    void commandBadVisitReportedAndLeftOut();
    void commandNeedsItsFile();
    void idOrder();

    void classOnlyWhenTheIntervalSupportsIt_data();
    void classOnlyWhenTheIntervalSupportsIt();
    void uncertainSeriesWorkedByHand();
    void notesCountVisitDays();
    void commandOptionalValueKeepsTheVisit_data();
    void commandOptionalValueKeepsTheVisit();
    void commandCrossingSeries_data();
    void commandCrossingSeries();
    void commandConflicts_data();
    void commandConflicts();
    void commandUnclosedQuoteAndByteOrderMark();
    void commandUnitsAndDelimiter_data();
    void commandUnitsAndDelimiter();
};

void TestFollowUp::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Three visits 4 and 8 years of 365.25 days apart (1461 and 2922 days):
// eGFR 100, 100 - 4s, 100 - 8s is a straight line of slope -s, its interval
// of no width. The class follows the slope rounded to two decimals.
void TestFollowUp::slopeAndClass_data()
{
    // fall is positive for a falling eGFR, so the expected slope is -fall; a fall of -0.5 gives a
    // rising line.
    QTest::addColumn<double>("fall");
    QTest::addColumn<int>("progression");
    QTest::newRow("rising") << -0.5 << int(Progression::Stable);
    QTest::newRow("-1.00") << 1.0 << int(Progression::Stable);
    // The boundary rows show the class is taken from the slope rounded to two decimals, and that
    // each limit belongs to the milder class: -1.004 rounds to -1.00 and stays stable, while
    // -1.006 rounds to -1.01 and moves up.
    QTest::newRow("-1.004 shows -1.00") << 1.004 << int(Progression::Stable);
    QTest::newRow("-1.006 shows -1.01") << 1.006 << int(Progression::FasterThanAgeing);
    QTest::newRow("-3.00") << 3.0 << int(Progression::FasterThanAgeing);
    QTest::newRow("-3.004 shows -3.00") << 3.004 << int(Progression::FasterThanAgeing);
    QTest::newRow("-3.006 shows -3.01") << 3.006 << int(Progression::Fast);
    QTest::newRow("-4.00") << 4.0 << int(Progression::Fast);
    QTest::newRow("-5.00") << 5.0 << int(Progression::Fast);
    QTest::newRow("-5.004 shows -5.00") << 5.004 << int(Progression::Fast);
    QTest::newRow("-5.006 shows -5.01") << 5.006 << int(Progression::Rapid);
}

void TestFollowUp::slopeAndClass()
{
    QFETCH(double, fall);
    QFETCH(int, progression);
    // Offsets of 0, 1461 and 2922 days are exactly 0, 4 and 8 years of 365.25 days, so the line is
    // exact.
    const TrendResult r = analyseTrend(points({0, 1461, 2922}, {100, 100 - 4 * fall, 100 - 8 * fall}));
    QCOMPARE(int(r.gap), int(TrendGap::None));
    QVERIFY(r.slope && r.slopeLow && r.slopeHigh);
    // The slope must be exact to 1e-9. The interval ends get 1e-6, because a perfect line's
    // residuals are zero only to rounding and are then multiplied by t.
    QVERIFY(std::abs(*r.slope + fall) < 1e-9);
    QVERIFY(std::abs(*r.slopeLow + fall) < 1e-6);
    QVERIFY(std::abs(*r.slopeHigh + fall) < 1e-6);
    QCOMPARE(int(r.progression), progression);
    QCOMPARE(r.visits, 3);
    // spanDays runs from the first date to the last. spanYears divides by 365.25, so 2922 days
    // give exactly 8.0.
    QCOMPARE(r.spanDays, 2922);
    QCOMPARE(r.spanYears(), 8.0);
    QCOMPARE(*r.firstEgfr, 100.0);
    // The classes in both languages.
    const QString english = progressionName(r.progression, Language());
    Language spanish;
    spanish.EnEspanol = true;
    QVERIFY(!english.isEmpty() && !progressionName(r.progression, spanish).isEmpty());
    // The reason must quote the slope to two decimals. For a fall of 1.006 it must contain
    // "-1.01".
    QVERIFY(progressionReason(r, Language()).contains(QString::number(-fall, 'f', 2)));
}

// Visits every 1461 days: x = 0, 4, 8, 12, 16 years; eGFR 100, 95, 83, 80, 70.
// By hand: mean x 8, mean y 85.6, Sxx = 160, Sxy = -300, slope -1.875;
// fitted 100.6 .. 70.6, residuals -0.6, 1.9, -2.6, 1.9, -0.6, SSE = 14.7,
// s2 = 14.7 / 3 = 4.9, se = sqrt(4.9 / 160) = 0.175; t(0.975, 3) = 3.182446
// (tables), half width 0.556928: -2.431928 to -1.318072
// (tests/renal/reference_values.py prints the same).
void TestFollowUp::noisySeriesWorkedByHand()
{
    const TrendResult r = analyseTrend(points({0, 1461, 2922, 4383, 5844}, {100, 95, 83, 80, 70}));
    QVERIFY(r.slope);
    QVERIFY(std::abs(*r.slope + 1.875) < 1e-9);
    QVERIFY(std::abs(*r.slopeLow + 2.431928) < 1e-6);
    QVERIFY(std::abs(*r.slopeHigh + 1.318072) < 1e-6);
    QCOMPARE(int(r.progression), int(Progression::FasterThanAgeing));
    QCOMPARE(r.firstDate, QDate(2010, 1, 1));
    // 5844 days is 16 years of 365.25 days. The leap days of 2012, 2016, 2020 and 2024 bring it to
    // exactly 2026-01-01.
    QCOMPARE(r.lastDate, QDate(2026, 1, 1));
    // The change is measured from first to last eGFR: (70 - 100) / 100 is -30 %.
    QVERIFY(std::abs(*r.changePercent + 30.0) < 1e-9);
    QCOMPARE(int(r.gFirst), int(GfrCategory::G1));
    QCOMPARE(int(r.gLast), int(GfrCategory::G2));
    QVERIFY(r.certainDrift); // G1 to G2 with a fall of 30 %
}

void TestFollowUp::noSlopeAndWhy_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<int>("gap");
    // The gap is chosen in this order: no points at all, then fewer than three distinct visit
    // days, then a span under 365 days. Exactly 365 days is long enough.
    QTest::newRow("none") << QList<int>{} << int(TrendGap::NoVisits);
    QTest::newRow("two visits") << QList<int>{0, 730} << int(TrendGap::TooFewVisits);
    QTest::newRow("three within eight months") << QList<int>{0, 120, 243} << int(TrendGap::TooShort);
    QTest::newRow("364 days") << QList<int>{0, 100, 364} << int(TrendGap::TooShort);
    QTest::newRow("365 days") << QList<int>{0, 100, 365} << int(TrendGap::None);
    // Three points on only two days count as two visits: the shared day 400 merges, so the row
    // gives TooFewVisits and not TooShort.
    QTest::newRow("three on two days") << QList<int>{0, 400, 400} << int(TrendGap::TooFewVisits);
}

void TestFollowUp::noSlopeAndWhy()
{
    QFETCH(QList<int>, days);
    QFETCH(int, gap);
    QList<double> egfr;
    // Each point gets 80, 79, 78 and so on. The values do not matter for the gap; each point only
    // needs an eGFR.
    for (int i = 0; i < days.size(); ++i)
        egfr << 80.0 - i;
    const TrendResult r = analyseTrend(points(days, egfr));
    QCOMPARE(int(r.gap), gap);
    // A slope and a progression class exist exactly when there is no gap, and in every case a
    // reason text is still given.
    QCOMPARE(r.slope.has_value(), gap == int(TrendGap::None));
    QCOMPARE(int(r.progression) != int(Progression::None), gap == int(TrendGap::None));
    QVERIFY(!progressionReason(r, Language()).isEmpty());
}

// Visits sorted whatever the input order; two visits on one day are one
// with the mean eGFR: 88 and 92 on the first day make the -4 line again.
void TestFollowUp::visitsOnOneDayAndAnyOrder()
{
    // Day 0 appears twice, with 88 and 92, which merge to 90. The series 90, 74, 58 falls 16 every
    // 4 years, a slope of -4, which lies in the fast class between -3 and -5.
    const TrendResult r = analyseTrend(points({2922, 0, 1461, 0}, {58, 88, 74, 92}));
    QCOMPARE(r.visits, 3);
    QVERIFY(std::abs(*r.slope + 4.0) < 1e-9);
    QVERIFY(std::abs(*r.slopeLow + 4.0) < 1e-6);
    QCOMPARE(*r.firstEgfr, 90.0);
    QCOMPARE(*r.lastEgfr, 58.0);
    QCOMPARE(r.firstDate, Start);
    QCOMPARE(int(r.progression), int(Progression::Fast));
    // The noisy series shuffled gives the same slope.
    const TrendResult shuffled = analyseTrend(points({4383, 0, 5844, 2922, 1461}, {80, 100, 70, 83, 95}));
    QVERIFY(std::abs(*shuffled.slope + 1.875) < 1e-9);
    QVERIFY(std::abs(*shuffled.slopeHigh + 1.318072) < 1e-6);
}

void TestFollowUp::certainDrift_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("drift");
    // The rows show a drift counts only when the eGFR moves into a lower G category and falls by
    // at least 25 %. 90 to 67.5 is exactly 25 % and counts, 67.51 does not, and 80 to 60 falls 25
    // % but stays in G2.
    QTest::newRow("G1 to G2, exactly 25 %") << 90.0 << 67.5 << true;
    QTest::newRow("G1 to G2, 24.99 %") << 90.0 << 67.51 << false;
    QTest::newRow("G2 to G3a, 25.01 %") << 80.0 << 59.99 << true;
    QTest::newRow("G2 to G2, 25 %") << 80.0 << 60.0 << false;
    QTest::newRow("G1 to G2, 30 %") << 100.0 << 70.0 << true;
    QTest::newRow("G3a to G4, 40 %") << 50.0 << 29.99 << true;
    QTest::newRow("rising") << 50.0 << 95.0 << false;
}

void TestFollowUp::certainDrift()
{
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(bool, drift);
    QCOMPARE(renal::certainDrift(first, last), drift);
    // Two points are too few for a slope, yet analyseTrend must still set certainDrift, so the
    // drift does not depend on a slope.
    const TrendResult r = analyseTrend(points({0, 400}, {first, last}));
    QCOMPARE(r.certainDrift, drift);
}

void TestFollowUp::albuminuriaCategories_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("category");
    // A ratio of 0 gives no category and an empty name. The categories run A1 below 30, A2 from 30
    // to below 300, and A3 from 300.
    QTest::newRow("none") << 0.0 << QString();
    QTest::newRow("29.99") << 29.99 << "A1";
    QTest::newRow("30") << 30.0 << "A2";
    QTest::newRow("299.99") << 299.99 << "A2";
    QTest::newRow("300") << 300.0 << "A3";
}

void TestFollowUp::albuminuriaCategories()
{
    QFETCH(double, ratio);
    QFETCH(QString, category);
    QCOMPARE(albuminuriaCategoryName(albuminuriaCategory(ratio)), category);
}

// Printed tables of t(0.975) to four decimals; 1 and 2 degrees of freedom
// also from their closed forms, tan(0.475 pi) and sqrt(1.805 / 0.0975).
void TestFollowUp::tQuantileAgainstTables_data()
{
    QTest::addColumn<int>("df");
    QTest::addColumn<double>("table");
    QTest::addColumn<double>("tolerance");
    // The closed forms are held to 1e-9. The printed values are rounded to four decimals, hence
    // the 5e-5 tolerance.
    QTest::newRow("1 closed form") << 1 << 12.706204736174696 << 1e-9;
    QTest::newRow("2 closed form") << 2 << 4.302652729749464 << 1e-9;
    QTest::newRow("1") << 1 << 12.7062 << 5e-5;
    QTest::newRow("2") << 2 << 4.3027 << 5e-5;
    QTest::newRow("3") << 3 << 3.1824 << 5e-5;
    QTest::newRow("5") << 5 << 2.5706 << 5e-5;
    QTest::newRow("10") << 10 << 2.2281 << 5e-5;
    QTest::newRow("30") << 30 << 2.0423 << 5e-5;
    QTest::newRow("100") << 100 << 1.9840 << 5e-5;
}

void TestFollowUp::tQuantileAgainstTables()
{
    QFETCH(int, df);
    QFETCH(double, table);
    QFETCH(double, tolerance);
    // studentTQuantile is passed 0.95 and compared with the table's t(0.975), so its first
    // argument is the two-sided coverage. The value is printed to nine places if the check fails.
    QVERIFY2(std::abs(studentTQuantile(0.95, df) - table) < tolerance, qPrintable(QString::number(studentTQuantile(0.95, df), 'f', 9)));
}

void TestFollowUp::exactAge_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("on");
    QTest::addColumn<double>("age");
    // The rows show the age is whole years to the last birthday, plus the days since it divided by
    // that birthday year's length. From 2004-01-01 to 2004-07-01 is 182 days of a 366-day year;
    // from 2004-03-01 to 2004-08-30 is 182 of 365.
    QTest::newRow("18th birthday") << QDate(2000, 6, 15) << QDate(2018, 6, 15) << 18.0;
    QTest::newRow("the day before") << QDate(2000, 6, 15) << QDate(2018, 6, 14) << 17.0 + 364.0 / 365.0;
    QTest::newRow("half a year of 366 days") << QDate(2003, 1, 1) << QDate(2004, 7, 1) << 1.0 + 182.0 / 366.0;
    QTest::newRow("half a year of 365 days") << QDate(2003, 3, 1) << QDate(2004, 8, 30) << 1.0 + 182.0 / 365.0;
    // A 29 February birthday falls on 28 February in other years, so 2018-02-28 is exactly 18.
    QTest::newRow("29 February, other years") << QDate(2000, 2, 29) << QDate(2018, 2, 28) << 18.0;
    QTest::newRow("birth") << QDate(2000, 2, 29) << QDate(2000, 2, 29) << 0.0;
    QTest::newRow("before birth") << QDate(2000, 2, 29) << QDate(2000, 2, 28) << -1.0;
}

void TestFollowUp::exactAge()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, on);
    QFETCH(double, age);
    const std::optional<double> got = renal::exactAge(birth, on);
    // A negative expected age in a row means exactAge must return no value, as for a date before
    // the birth.
    if (age < 0) {
        QVERIFY(!got);
        return;
    }
    QVERIFY(got);
    QVERIFY2(std::abs(*got - age) < 1e-12, qPrintable(QString::number(*got, 'f', 12)));
}

void TestFollowUp::isoDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Only a strict YYYY-MM-DD with two-digit month and day and a real calendar date is read.
    // Every other form gives a null QDate, which compares equal to QDate().
    QTest::newRow("plain") << "2021-03-04" << QDate(2021, 3, 4);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "2023-02-29" << QDate();
    QTest::newRow("one digit") << "2023-2-01" << QDate();
    QTest::newRow("slashes") << "2023/02/01" << QDate();
    QTest::newRow("month 13") << "2023-13-01" << QDate();
    QTest::newRow("day first") << "01-02-2023" << QDate();
    QTest::newRow("time") << "2023-02-01T10:00" << QDate();
}

void TestFollowUp::isoDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // isoDate takes a std::string, hence toStdString().
    QCOMPARE(isoDate(text.toStdString()), date);
}

// A boy of 1.70 m, creatinine 0.80 (python3 reference_values.py: CKiD U25
// 103.277328 at 17, 107.95 at 18 and 19); CKD-EPI 2009 for a man of 40 with
// 1.00: 93.727762.
void TestFollowUp::oneEquationForTheSeries_data()
{
    QTest::addColumn<QList<double>>("ages");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("equation"); // -1: none
    QTest::addColumn<double>("firstEgfr");
    // A firstEgfr of -2 is never compared: only positive values are checked, so those rows test
    // just the equation and the count left out.
    QTest::addColumn<int>("leftOut"); // visits without an eGFR
    const int c2009 = int(AdultEquation::CkdEpi2009);
    const int ekfc = int(AdultEquation::Ekfc);
    // All visits between 17 and 19, with 2009 chosen, still give CKiD U25 for the whole series.
    // "up to 25" and "25.01" below put the edge of that choice at 25 years.
    QTest::newRow("crossing 18: CKiD U25") << QList<double>{17, 18, 19} << c2009 << int(StagingEquation::CkidU25)
                                           << 103.277328 << 0;
    // 2009 chosen for a series crossing into adult care: the adult visits
    // only. python3: 141 x (0.8 / 0.9)^-0.411 x 0.993^20 = 128.596092.
    QTest::newRow("crossing 18 and 26, 2009 chosen: adults only")
        << QList<double>{17, 20, 26} << c2009 << int(StagingEquation::CkdEpi2009) << 128.596092 << 1;
    QTest::newRow("crossing 18 and 26: EKFC") << QList<double>{17, 20, 26} << ekfc << int(StagingEquation::Ekfc)
                                              << 105.959438 << 0;
    QTest::newRow("up to 25: CKiD U25") << QList<double>{17.5, 25} << c2009 << int(StagingEquation::CkidU25) << -2.0
                                        << 0;
    // 141 x (0.8 / 0.9)^-0.411 x 0.993^25.01 = 124.149080.
    QTest::newRow("25.01, 2009 chosen: adults only")
        << QList<double>{17.5, 25.01} << c2009 << int(StagingEquation::CkdEpi2009) << 124.149080 << 1;
    QTest::newRow("adults: 2009") << QList<double>{40, 41, 42} << c2009 << int(StagingEquation::CkdEpi2009)
                                  << 93.727762 << 0;
    QTest::newRow("adults: 2021") << QList<double>{40, 41} << int(AdultEquation::CkdEpi2021)
                                  << int(StagingEquation::CkdEpi2021) << -2.0 << 0;
    // A visit under 2 years is left out; the others keep their equation.
    QTest::newRow("EKFC, one visit under 2") << QList<double>{1.5, 3} << ekfc << int(StagingEquation::Ekfc) << -2.0
                                             << 1;
    QTest::newRow("CKiD U25, one visit under 2") << QList<double>{0.5, 3} << c2009 << int(StagingEquation::CkidU25)
                                                 << -2.0 << 1;
}

void TestFollowUp::oneEquationForTheSeries()
{
    QFETCH(QList<double>, ages);
    QFETCH(int, chosen);
    QFETCH(int, equation);
    QFETCH(double, firstEgfr);
    QFETCH(int, leftOut);
    std::vector<FollowUpVisit> visits;
    for (int i = 0; i < ages.size(); ++i)
        visits.push_back(visit(Start.addDays(qint64(std::lround((ages.at(i) - ages.at(0)) * 365.25))), ages.at(i),
                               ages.at(i) >= 40 ? 1.0 : 0.8, 1.70));
    const SeriesResult r = analyseSeries(visits, AdultEquation(chosen), false);
    if (equation < 0) {
        QVERIFY(!r.equation);
        QCOMPARE(int(r.gap), int(TrendGap::NoSingleEquation));
        QVERIFY(!r.firstEgfr && !r.slope);
        QVERIFY(seriesNotes(r, Language()).startsWith(QLatin1String("no slope: no single equation")));
        return;
    }
    QVERIFY(r.equation);
    QCOMPARE(int(*r.equation), equation);
    QCOMPARE(r.visitsWithoutEgfr, leftOut);
    // Each left-out visit here is on its own day, so the visits left out must equal the days under
    // adult care plus the days under 2 years.
    QCOMPARE(r.daysUnderAdult + r.daysUnderTwo, leftOut);
    if (firstEgfr > 0)
        QVERIFY2(std::abs(*r.firstEgfr - firstEgfr) < 1e-6, qPrintable(QString::number(*r.firstEgfr, 'f', 6)));
}

void TestFollowUp::seriesModel()
{
    FollowUpSeries series;
    // Counts changed signals. The seven expected are three adds, the successful removeVisit(1),
    // the child's add, setEquationChosen and setEquation; the failed removeVisit(5) emits nothing.
    QSignalSpy changed(&series, &FollowUpSeries::changed);
    QCOMPARE(int(series.result().gap), int(TrendGap::NoVisits));
    series.addVisit(visit(QDate(2014, 1, 1), 44, 1.2));
    series.addVisit(visit(QDate(2010, 1, 1), 40, 1.0));
    // addVisit keeps the visits in date order. The returned index is the new visit's place in that
    // order, so 2018 lands at 2.
    QCOMPARE(series.visits().front().date, QDate(2010, 1, 1)); // in date order
    QCOMPARE(int(series.result().gap), int(TrendGap::TooFewVisits));
    const int index = series.addVisit(visit(QDate(2018, 1, 1), 48, 1.5));
    QCOMPARE(index, 2);
    QCOMPARE(int(series.result().gap), int(TrendGap::None));
    // This is the CKD-EPI 2009 value used elsewhere in this file for age 40 and creatinine 1.00.
    QVERIFY(std::abs(*series.result().firstEgfr - 93.727762) < 1e-6);
    QVERIFY(*series.result().slope < 0);
    QVERIFY(series.removeVisit(1));
    QCOMPARE(int(series.result().gap), int(TrendGap::TooFewVisits));
    QVERIFY(!series.removeVisit(5));
    // A child's visit beside adult ones: with no equation chosen, EKFC for
    // the whole span, and the note says so.
    series.addVisit(visit(QDate(2000, 1, 1), 10, 0.5, 1.40));
    QCOMPARE(int(*series.result().equation), int(StagingEquation::Ekfc));
    QVERIFY(series.result().crossingEkfc);
    QVERIFY(seriesNotes(series.result(), Language())
                .contains(QLatin1String("EKFC creatinine for the whole series: visits from 10.00 to 48.00 years")));
    // With CKD-EPI 2009 chosen, the adult visits only, the child's counted as left out.
    series.setEquationChosen(true);
    QCOMPARE(int(*series.result().equation), int(StagingEquation::CkdEpi2009));
    // The one day under adult care is the visit of 2000 at 10 years.
    QCOMPARE(series.result().daysUnderAdult, 1);
    QVERIFY(seriesNotes(series.result(), Language())
                .contains(QLatin1String("1 visit day under 18 years left out of the slope (adult equation chosen)")));
    series.setEquation(AdultEquation::Ekfc);
    QCOMPARE(int(*series.result().equation), int(StagingEquation::Ekfc));
    QCOMPARE(changed.count(), 7);
    // The height a child's series needs.
    series.clear();
    series.setEquation(AdultEquation::CkdEpi2009);
    series.addVisit(visit(QDate(2010, 1, 1), 10, 0.5));
    QCOMPARE(int(series.result().visitGaps.front()), int(VisitGap::HeightNeededForCkidU25));
    QVERIFY(seriesNotes(series.result(), Language()).contains(QLatin1String("height needed for CKiD U25")));
}

void TestFollowUp::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("series.csv"));
    std::vector<FollowUpVisit> visits;
    // An age with many decimals, a female visit and every optional value are set to test that they
    // survive the file. The second visit gives a birth date instead of an age. The id holds a
    // space, a comma and quotes to test the quoting.
    FollowUpVisit a = visit(QDate(2012, 5, 6), 17.123456789, 0.81, 1.62);
    a.sex = Sex::Female;
    a.albuminuria = 45;
    a.urineCreatinine = 145.5;
    a.cystatinC = 0.98;
    visits.push_back(a);
    FollowUpVisit b;
    b.date = QDate(2013, 5, 6);
    b.birthDate = QDate(1995, 2, 28);
    b.creatinine = 0.9;
    visits.push_back(b);
    QString error;
    QVERIFY2(saveFollowUpFile(path, QStringLiteral("P 7, \"x\""), true, visits, &error), qPrintable(error));
    FollowUpFileContent content;
    QVERIFY2(loadFollowUpFile(path, content, &error), qPrintable(error));
    QCOMPARE(content.patientId, QStringLiteral("P 7, \"x\""));
    QCOMPARE(content.afro, true);
    QCOMPARE(content.problems, QStringList());
    QCOMPARE(int(content.visits.size()), 2);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        FollowUpVisit expected = visits[i];
        expected.line = qint64(i) + 2;
        QVERIFY(content.visits[i] == expected);
    }
}

void TestFollowUp::fileWithTwoPatientsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file uses semicolons and decimal commas. One A row also has month 13, but the refusal
    // asserted is about the two ids, with both named in the message.
    file.write("id;date;age;sex;creatinine\nA;2020-01-01;40;M;1,2\nA;2020-13-01;41;M;1,2\nB;2021-01-01;41;M;1,3\n");
    file.close();
    FollowUpFileContent content;
    QString error;
    QVERIFY(!loadFollowUpFile(path, content, &error));
    QCOMPARE(error, QStringLiteral("the file holds more than one patient (\"A\" and \"B\")"));
    // A file that does not exist is also refused. Its error text is not checked.
    QVERIFY(!loadFollowUpFile(dir.filePath(QStringLiteral("missing.csv")), content, &error));
}

// The same visits, the rows and the columns in another order, give the same
// rows; a man of 40 with creatinine 1.00: CKD-EPI 2009 93.727762 (python3).
void TestFollowUp::commandRowsAndColumnsInAnyOrder()
{
    const QByteArray sorted = "id,date,age,sex,creatinine,albuminuria,urine_creatinine\n"
                              "P2,2010-01-01,40,M,1.00,45,145\n"
                              "P2,2014-01-01,44,M,1.20,,\n"
                              "P2,2018-01-01,48,M,1.50,400,100\n"
                              "P10,2011-01-01,30,F,0.70,,\n"
                              "P10,2011-06-01,30.5,F,0.70,,\n";
    const QByteArray shuffled = "creatinine,sex,urine_creatinine,id,albuminuria,date,age\n"
                                "0.70,F,,P10,,2011-06-01,30.5\n"
                                "1.50,M,100,P2,400,2018-01-01,48\n"
                                "0.70,F,,P10,,2011-01-01,30\n"
                                "1.00,M,145,P2,45,2010-01-01,40\n"
                                "1.20,M,,P2,,2014-01-01,44\n";
    // --equation is given as two arguments in one run and as --equation=2009 in the other; both
    // must give the same output.
    const Outcome a = run({"--follow-up", "-", "--equation", "2009"}, sorted);
    const Outcome b = run({"--follow-up", "-", "--equation=2009"}, shuffled);
    QCOMPARE(a.code, 0);
    QCOMPARE(a.err, QStringList());
    // The two outputs must be identical to the byte, so the patient rows do not follow input
    // order. P2 comes before P10 in both, which agrees with idBefore.
    QCOMPARE(b.out, a.out);
    const QList<QByteArray> lines = a.out.split('\n');
    QCOMPARE(lines.at(0), QByteArray("id,visits,first_date,last_date,span_years,equation,first_egfr,last_egfr,"
                                     "change_percent,slope,slope_ci_low,slope_ci_high,progression,certain_drift,"
                                     "g_first,g_last,a_first,a_last,note"));
    QVERIFY2(lines.at(1).startsWith("P2,3,2010-01-01,2018-01-01,8.00,CKD-EPI 2009,93.73,"), lines.at(1).constData());
    QVERIFY(lines.at(1).contains(",G1,")); // 93.73
    // The ratio is albuminuria / urine creatinine x 100: 45 / 145 x 100 is 31.03 (A2) and 400 /
    // 100 x 100 is 400 (A3).
    QVERIFY(lines.at(1).contains(",A2,A3,")); // 31.03 mg/g, then 400
    // P10's 151 days over 365.25 give a span of 0.41 years.
    QVERIFY2(lines.at(2).startsWith("P10,2,2011-01-01,2011-06-01,0.41,CKD-EPI 2009,"), lines.at(2).constData());
    QVERIFY(lines.at(2).endsWith(",,,,,,,,\"no slope: too few visits (2 days with an eGFR, at least 3 needed)\"")
            || lines.at(2).contains("no slope: too few visits"));
}

void TestFollowUp::commandBadVisitReportedAndLeftOut()
{
    const QByteArray input = "id,date,birth_date,sex,creatinine\n"
                             "A,2010-01-01,1970-01-01,M,1.00\n"
                             "A,2011-02-30,1970-01-01,M,1.00\n"
                             "A,2012-01-01,1970-01-01,M,abc\n"
                             "A,2013-01-01,1970-01-01,M,1.10\n";
    const Outcome o = run({"--follow-up", "-"}, input);
    QCOMPARE(o.code, 1);
    QCOMPARE(o.err, (QStringList{"velnora: standard input: row 2 (line 3): date: not a date (YYYY-MM-DD): \"2011-02-30\"",
                                 "velnora: standard input: row 3 (line 4): creatinine: not a number: \"abc\"",
                                 "velnora: standard input: 2 of 4 visits had errors and were left out of their series"}));
    QVERIFY2(o.out.split('\n').at(1).startsWith("A,2,2010-01-01,2013-01-01,3.00,CKD-EPI 2009,"), o.out.constData());
}

void TestFollowUp::commandNeedsItsFile()
{
    // --follow-up without its file is a usage error, status 2. wantsFollowUp must see the option
    // in its =FILE form and must not mistake a file after --batch for it.
    const Outcome o = run({"--out", "x.csv", "--follow-up"});
    QCOMPARE(o.code, 2);
    QVERIFY(wantsFollowUp({QStringLiteral("--follow-up=a.csv")}));
    QVERIFY(!wantsFollowUp({QStringLiteral("--batch"), QStringLiteral("a.csv")}));
    // --help anywhere after --follow-up wins, with status 0 and the usage on standard output.
    const Outcome help = run({"--follow-up", "x", "--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.contains("velnora --follow-up FILE"));
}

void TestFollowUp::idOrder()
{
    // Digit runs compare as numbers, so P9 comes before P10. An id that is a prefix of another
    // comes first. P01 and P1 are still put in one strict order, never treated as equal.
    QVERIFY(idBefore("P9", "P10"));
    QVERIFY(!idBefore("P10", "P9"));
    QVERIFY(idBefore("A", "B"));
    QVERIFY(idBefore("P1", "P1a"));
    QVERIFY(idBefore("P01", "P1") != idBefore("P1", "P01"));
}

// The class is the slope's only when the whole 95 % interval, rounded to two
// decimals as the slope is, lies in that class's range: each limit (-1, -3,
// -5) with an interval end on either side of it.
void TestFollowUp::classOnlyWhenTheIntervalSupportsIt_data()
{
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("progression");
    const int uncertain = int(Progression::Uncertain);
    // The ends are compared after rounding to two decimals, as the slope is, so -1.00 keeps the
    // stable class and -1.01 crosses into the next class.
    QTest::newRow("stable, low end -1.00") << -0.5 << -1.0 << 0.5 << int(Progression::Stable);
    QTest::newRow("stable slope, low end -1.01") << -0.5 << -1.01 << 0.5 << uncertain;
    QTest::newRow("ageing, ends -3.00 and -1.01") << -2.0 << -3.0 << -1.01 << int(Progression::FasterThanAgeing);
    QTest::newRow("ageing, high end -1.00") << -2.0 << -3.0 << -1.0 << uncertain;
    QTest::newRow("ageing, low end -3.01") << -2.0 << -3.01 << -1.01 << uncertain;
    QTest::newRow("fast, ends -5.00 and -3.01") << -4.0 << -5.0 << -3.01 << int(Progression::Fast);
    QTest::newRow("fast, high end -3.00") << -4.0 << -5.0 << -3.0 << uncertain;
    QTest::newRow("fast, low end -5.01") << -4.0 << -5.01 << -3.01 << uncertain;
    QTest::newRow("rapid, high end -5.01") << -6.0 << -9.0 << -5.01 << int(Progression::Rapid);
    QTest::newRow("rapid, high end -5.00") << -6.0 << -9.0 << -5.0 << uncertain;
    // An interval that reaches past 0 can never support a class, whatever the slope.
    QTest::newRow("rapid, interval across 0") << -6.0 << -40.0 << 28.0 << uncertain;
}

void TestFollowUp::classOnlyWhenTheIntervalSupportsIt()
{
    QFETCH(double, slope);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, progression);
    QCOMPARE(int(progressionFor(slope, low, high)), progression);
    // Without an interval, the slope's class as before.
    QCOMPARE(int(progressionFor(slope, std::nullopt, std::nullopt)), int(progressionFor(slope)));
}

// Three visits 4 years apart, eGFR 100, 60, 72. By hand: mean x 4, mean y
// 77.333, Sxx 32, Sxy -112, slope -3.5 (fast); fitted 91.333, 77.333,
// 63.333, SSE 450.667 with 1 degree of freedom, se sqrt(450.667 / 32) =
// 3.752777, t(0.975, 1) = 12.706205: -51.18 to 44.18, so uncertain.
void TestFollowUp::uncertainSeriesWorkedByHand()
{
    const TrendResult r = analyseTrend(points({0, 1461, 2922}, {100, 60, 72}));
    QVERIFY(r.slope && r.slopeLow && r.slopeHigh);
    QVERIFY(std::abs(*r.slope + 3.5) < 1e-9);
    QVERIFY(std::abs(*r.slopeLow + 51.183550) < 1e-5);
    QVERIFY(std::abs(*r.slopeHigh - 44.183550) < 1e-5);
    QCOMPARE(int(r.progression), int(Progression::Uncertain));
    QCOMPARE(progressionName(r.progression, Language()), QStringLiteral("uncertain"));
    // The reason gives the slope and both ends to two decimals.
    QCOMPARE(progressionReason(r, Language()),
             QStringLiteral("a slope of -3.50 per year whose 95 % interval (-51.18 to 44.18) reaches past its class"));
    Language spanish;
    spanish.EnEspanol = true;
    QCOMPARE(progressionName(r.progression, spanish), QStringLiteral("incierta"));
}

// The notes count visit days, as the visits column does, with the singular for 1.
void TestFollowUp::notesCountVisitDays()
{
    // noAge has only a date and a creatinine. Two copies on the same day merge into one visit day,
    // so visits is 1 and the note says "1 visit day".
    FollowUpVisit noAge;
    noAge.date = Start;
    noAge.creatinine = 1.0;
    const SeriesResult two = analyseSeries({noAge, noAge}, AdultEquation::CkdEpi2009, false);
    QCOMPARE(two.visits, 1);
    QCOMPARE(seriesNotes(two, Language()),
             QStringLiteral("no slope: no visit has an eGFR; 1 visit day without an age or a birth date"));
    FollowUpVisit later = noAge;
    // Ten days later makes two visit days, which gives the plural in the Spanish note.
    later.date = Start.addDays(10);
    Language spanish;
    spanish.EnEspanol = true;
    QCOMPARE(seriesNotes(analyseSeries({noAge, later}, AdultEquation::CkdEpi2009, false), spanish),
             QStringLiteral("sin pendiente: ninguna visita tiene FGe; 2 días de visita sin edad ni fecha de nacimiento"));
    // One visit with an eGFR: the too-few note uses the singular "day".
    const SeriesResult one = analyseSeries({visit(Start, 40, 1.0)}, AdultEquation::CkdEpi2009, false);
    QCOMPARE(seriesNotes(one, Language()),
             QStringLiteral("no slope: too few visits (1 day with an eGFR, at least 3 needed)"));
    QCOMPARE(seriesNotes(one, spanish),
             QStringLiteral("sin pendiente: muy pocas visitas (1 día con FGe, se necesitan al menos 3)"));
}

// A visit with an optional value that cannot be used keeps its eGFR: the
// patient has four visits, not three, and the note says what was set aside.
// The ratio is albuminuria / urine creatinine x 100 mg/g: 10,000 mg/L over
// 100 mg/dL is 10,000 mg/g, A3.
void TestFollowUp::commandOptionalValueKeepsTheVisit_data()
{
    // These cells fill the last four columns of the fourth visit. Only that visit's optional
    // values change.
    QTest::addColumn<QByteArray>("cells"); // cystatin_c,albuminuria,urine_creatinine,height
    QTest::addColumn<QString>("note");     // empty: nothing set aside
    QTest::addColumn<QByteArray>("aLast");
    const QString ratio = QStringLiteral("1 visit day without a ratio: albuminuria or urine_creatinine 0, unpaired, "
                                         "unreadable or out of range");
    // When the fourth visit's ratio is set aside, a_last is A1. That is the first visit's 20 mg/g,
    // so a_last comes from the latest visit that has a usable ratio.
    QTest::newRow("ratio 0") << QByteArray(",0,100,") << ratio << QByteArray("A1");
    QTest::newRow("albuminuria 10,000 mg/L") << QByteArray(",10000,100,") << QString() << QByteArray("A3");
    // 10,000 mg/L is still taken, but 10,001 is beyond the 10,000.99 limit and is set aside like
    // an unreadable value.
    QTest::newRow("albuminuria above 10,000.99") << QByteArray(",10001,100,") << ratio << QByteArray("A1");
    QTest::newRow("albuminuria without urine creatinine") << QByteArray(",45,,") << ratio << QByteArray("A1");
    QTest::newRow("urine creatinine without albuminuria") << QByteArray(",,100,") << ratio << QByteArray("A1");
    QTest::newRow("cystatin C unreadable")
        << QByteArray("abc,,,") << QStringLiteral("1 visit day with cystatin_c unreadable or out of range, left out")
        << QByteArray("A1");
    QTest::newRow("height above 3.99") << QByteArray(",,,4.00")
                                       << QStringLiteral("1 visit day with height unreadable or out of range, left out")
                                       << QByteArray("A1");
}

void TestFollowUp::commandOptionalValueKeepsTheVisit()
{
    QFETCH(QByteArray, cells);
    QFETCH(QString, note);
    QFETCH(QByteArray, aLast);
    // The first visit's ratio, 20 / 100 x 100 = 20 mg/g, is A1.
    const QByteArray input = "id,date,age,sex,creatinine,cystatin_c,albuminuria,urine_creatinine,height\n"
                             "A,2010-01-01,40,M,1.00,,20,100,\n"
                             "A,2014-01-01,44,M,1.20,,,,\n"
                             "A,2018-01-01,48,M,1.50,,,,\n"
                             "A,2019-01-01,49,M,1.60," + cells + "\n";
    const Outcome o = run({"--follow-up", "-"}, input);
    QCOMPARE(o.code, 0);
    QCOMPARE(o.err, QStringList());
    // The row is split on commas. Index 1 is visits, 3 is last_date and 17 is a_last, counted from
    // the header checked in commandRowsAndColumnsInAnyOrder.
    const QList<QByteArray> row = o.out.split('\n').at(1).split(',');
    QCOMPARE(row.at(1), QByteArray("4"));
    QCOMPARE(row.at(3), QByteArray("2019-01-01"));
    QCOMPARE(row.at(17), aLast);
    const QString shown = QString::fromUtf8(o.out.split('\n').at(1));
    if (note.isEmpty())
        QVERIFY2(!shown.contains(QLatin1String("visit day")), qPrintable(shown));
    else
        QVERIFY2(shown.contains(note), qPrintable(shown));
}

// Visits at 17, 22 and 26 years: no equation fits them all but EKFC. With
// none chosen, EKFC and a note; with 2009 chosen, the adult visits only:
// python3, 141 x (1.00 / 0.9)^-1.209 x 0.993^22 = 106.36.
void TestFollowUp::commandCrossingSeries_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("start"); // the row up to first_egfr
    QTest::addColumn<QString>("note");
    // With no equation chosen, EKFC covers all three visits, and the note gives the age span.
    QTest::newRow("default: EKFC") << QStringList() << QByteArray("A,3,2010-01-01,2019-01-01,9.00,EKFC,")
                                   << QStringLiteral("EKFC creatinine for the whole series: visits from 17.00 to "
                                                     "26.00 years (no equation chosen)");
    // With 2009 chosen, the 17-year visit is left out. The two adult visits are too few for a
    // slope, yet first_egfr is still given: 106.36 at 22.
    QTest::newRow("2009 chosen: adults only")
        << QStringList{"--equation", "2009"} << QByteArray("A,3,2010-01-01,2019-01-01,9.00,CKD-EPI 2009,106.36,")
        << QStringLiteral("no slope: too few visits (2 days with an eGFR, at least 3 needed); 1 visit day under 18 "
                          "years left out of the slope (adult equation chosen)");
}

void TestFollowUp::commandCrossingSeries()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, start);
    QFETCH(QString, note);
    const QByteArray input = "id,date,age,sex,creatinine\n"
                             "A,2010-01-01,17,M,0.90\n"
                             "A,2015-01-01,22,M,1.00\n"
                             "A,2019-01-01,26,M,1.10\n";
    const Outcome o = run(QStringList{"--follow-up", "-"} + options, input);
    QCOMPARE(o.code, 0);
    const QByteArray row = o.out.split('\n').at(1);
    QVERIFY2(row.startsWith(start), row.constData());
    QVERIFY2(QString::fromUtf8(row).contains(note), row.constData());
}

// Visits of one id that cannot be one person's: no slope, a note naming the
// conflict, the lines on standard error and the exit status 1.
void TestFollowUp::commandConflicts_data()
{
    QTest::addColumn<QByteArray>("rows"); // id,date,age,birth_date,sex,creatinine
    QTest::addColumn<QString>("conflict"); // empty: none
    QTest::addColumn<QString>("lines");
    const QByteArray adult = "A,2010-01-01,40,,M,1.00\nA,2014-01-01,44,,M,1.20\n";
    QTest::newRow("both sexes") << adult + "A,2018-01-01,48,,F,1.50\n" << "both sexes given" << "lines 2, 4";
    QTest::newRow("two birth dates") << QByteArray("A,2010-01-01,,1970-01-01,M,1.00\nA,2014-01-01,,1970-01-01,M,1.20\n"
                                                   "A,2018-01-01,,1971-06-01,M,1.50\n")
                                     << "different birth dates given" << "lines 2, 4";
    QTest::newRow("age goes down") << adult + "A,2018-01-01,43,,M,1.50\n" << "a later visit with a lower age"
                                   << "lines 3, 4";
    // The same age a year later is not a conflict: ages are only required not to go down.
    QTest::newRow("same age a year on") << adult + "A,2015-01-01,44,,M,1.50\n" << QString() << QString();
    // 40 years exactly on 2010-01-01: 41.01 is more than a year off, 41 is not.
    QTest::newRow("age 1.01 years off the birth date")
        << QByteArray("A,2010-01-01,41.01,1970-01-01,M,1.00\nA,2014-01-01,44,1970-01-01,M,1.20\n"
                      "A,2018-01-01,48,1970-01-01,M,1.50\n")
        << "an age more than a year away from the birth date" << "line 2";
    QTest::newRow("age 1 year off the birth date")
        << QByteArray("A,2010-01-01,41,1970-01-01,M,1.00\nA,2014-01-01,44,1970-01-01,M,1.20\n"
                      "A,2018-01-01,48,1970-01-01,M,1.50\n")
        << QString() << QString();
    // Born 1893-06-01: 116 on 2010-01-01, over 120 on the later visits.
    QTest::newRow("born over 120 years before")
        << QByteArray("A,2010-01-01,,1893-06-01,M,1.00\nA,2014-01-01,,1893-06-01,M,1.20\n"
                      "A,2018-01-01,,1893-06-01,M,1.50\n")
        << "a birth date over 120 years before a visit" << "lines 3, 4";
    QTest::newRow("in the future") << adult + "A,2999-01-01,48,,M,1.50\n" << "a visit dated in the future"
                                   << "line 4";
    QTest::newRow("before 1900") << "A,1899-12-31,30,,M,1.00\n" + adult << "a visit dated before 1900" << "line 2";
}

void TestFollowUp::commandConflicts()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, conflict);
    QFETCH(QString, lines);
    const Outcome o = run({"--follow-up", "-"}, "id,date,age,birth_date,sex,creatinine\n" + rows);
    const QString row = QString::fromUtf8(o.out.split('\n').at(1));
    if (conflict.isEmpty()) {
        QCOMPARE(o.code, 0);
        QCOMPARE(o.err, QStringList());
        QVERIFY2(!row.contains(QLatin1String("not one person")), qPrintable(row));
        return;
    }
    QCOMPARE(o.code, 1);
    // A conflict gives two standard-error lines: one naming the patient and the conflict, then the
    // count of such patients. The status is 1.
    QCOMPARE(o.err, (QStringList{"velnora: standard input: patient \"A\": " + conflict + " (" + lines + "); no slope",
                                 "velnora: standard input: patients whose visits are not one person's, left without "
                                 "a slope: 1"}));
    const QStringList cells = row.split(QLatin1Char(','));
    // Slope and progression are left empty for a series that is not one person's. The note names
    // the conflict instead.
    QCOMPARE(cells.at(9), QString()); // slope
    QCOMPARE(cells.at(12), QString()); // progression
    QVERIFY2(row.contains("no slope: the visits are not one person's (" + conflict + ")"), qPrintable(row));
}

// A quote never closed takes the rest of the input: the lines lost are
// counted (3 to 14, twelve). A byte-order mark inside a row is an error,
// not part of its id.
void TestFollowUp::commandUnclosedQuoteAndByteOrderMark()
{
    QByteArray input = "id,date,age,sex,creatinine\nA,2010-01-01,40,M,1.00\nA,2014-01-01,44,M,\"1.20\n";
    for (int i = 0; i < 11; ++i)
        input += "A,20" + QByteArray::number(15 + i) + "-01-01,45,M,1.30\n";
    const Outcome o = run({"--follow-up", "-"}, input);
    QCOMPARE(o.code, 1);
    QCOMPARE(o.err, (QStringList{"velnora: standard input: row 2 (line 3): a quote opened on line 3 is never closed: "
                                 "lines 3 to 14 (12 lines) were read as this one row and are lost",
                                 "velnora: standard input: 1 of 2 visits had errors and were left out of their series",
                                 "velnora: standard input: 12 lines from line 3 on were lost to a quote that is "
                                 "never closed"}));

    // A byte-order mark at the very start of the input is taken. One before a later row is an
    // error, so only the header and patient A's row are written, two newlines in all.
    const Outcome bom = run({"--follow-up", "-"}, "\xEF\xBB\xBFid,date,age,sex,creatinine\nA,2010-01-01,40,M,1.00\n"
                                                  "\xEF\xBB\xBF" "A,2014-01-01,44,M,1.20\n");
    QCOMPARE(bom.code, 1);
    QCOMPARE(bom.err.first(), QStringLiteral("velnora: standard input: row 2 (line 3): a byte-order mark inside the "
                                             "row (files joined together?)"));
    QCOMPARE(bom.out.count('\n'), 2); // the header and patient A
}

// --units si reads creatinine in umol/L (88 umol/L = 88 / 88.4 mg/dL;
// python3: CKD-EPI 2009 at 40 years 94.243083); --delimiter semicolon reads
// decimal commas and writes them (1,00 mg/dL: 93.727762).
void TestFollowUp::commandUnitsAndDelimiter_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("start");
    const QByteArray header = "id;date;age;sex;creatinine\n";
    // 88 and 106 umol/L are divided by 88.4. A semicolon delimiter also writes decimal commas, as
    // in 4,00 and 94,24. Two visits give no slope, but the first eGFR is still shown.
    QTest::newRow("si, semicolons") << QStringList{"--units", "si", "--delimiter", "semicolon"}
                                    << header + "A;2010-01-01;40;M;88\nA;2014-01-01;44;M;106\n"
                                    << QByteArray("A;2;2010-01-01;2014-01-01;4,00;CKD-EPI 2009;94,24;");
    QTest::newRow("conventional, decimal commas") << QStringList{"--delimiter", "semicolon"}
                                                  << header + "A;2010-01-01;40;M;1,00\nA;2014-01-01;44;M;1,20\n"
                                                  << QByteArray("A;2;2010-01-01;2014-01-01;4,00;CKD-EPI 2009;93,73;");
    // 1800 umol/L is the upper limit for SI creatinine. An empty start marks this row as a refusal
    // with status 1.
    QTest::newRow("si above 1800 umol/L") << QStringList{"--units=si"}
                                          << QByteArray("id,date,age,sex,creatinine\nA,2010-01-01,40,M,1801\n")
                                          << QByteArray();
}

void TestFollowUp::commandUnitsAndDelimiter()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, start);
    const Outcome o = run(QStringList{"--follow-up", "-"} + options, input);
    if (start.isEmpty()) {
        QCOMPARE(o.code, 1);
        QCOMPARE(o.err.first(),
                 QStringLiteral("velnora: standard input: row 1 (line 2): creatinine: \"1801\" is above the maximum 1800"));
        return;
    }
    QCOMPARE(o.code, 0);
    const QByteArray row = o.out.split('\n').at(1);
    QVERIFY2(row.startsWith(start), row.constData());
}

QTEST_GUILESS_MAIN(TestFollowUp)
#include "tst_followup.moc"
