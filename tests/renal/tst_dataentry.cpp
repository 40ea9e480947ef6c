// A value typed into a data-entry field: what is taken, what is refused and
// why, and the steps of the arrow and page keys. The slider positions expected
// are the typed digits split by hand into the whole part and the hundredths;
// the largest values come from the field table (whole-part maximum and .99).

#include "renal/core/dataentry.h"

#include <QRegularExpression>
#include <QtTest>

using namespace renal;

// Registers TypedRefusal with Qt's meta-type system so that QTest::addColumn<TypedRefusal> and
// QFETCH can carry it through the data rows; without it neither compiles.
Q_DECLARE_METATYPE(renal::TypedRefusal)

namespace {

// The locales are fixed rather than taken from the machine, so the decimal-separator rows give the
// same result on any system. English takes only the point; Spanish takes the comma and, as the
// rows below show, the point as well.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale Spanish(QLocale::Spanish, QLocale::Spain);

} // namespace

class TestDataEntry : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function. A pattern that matches any text turns any warning
    // printed during a row into a failure, so a readTyped that accepts or refuses with a warning
    // does not pass silently.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void readTyped_data();
    void readTyped();
    void fieldMaximum_data();
    void fieldMaximum();
    void steppedSliders_data();
    void steppedSliders();
};

void TestDataEntry::readTyped_data()
{
    // whole and hundredths are compared only when refusal is None, so the refused rows put 0 and 0
    // there and those values are never checked.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedRefusal>("refusal");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("hundredths");

    const auto none = TypedRefusal::None;
    QTest::newRow("height 1.82") << English << 3 << "1.82" << none << 1 << 82;
    // A single decimal digit is tenths, so "1.8" must give hundredths 80, not 8.
    QTest::newRow("one decimal is tenths") << English << 3 << "1.8" << none << 1 << 80;
    QTest::newRow("leading point") << English << 6 << ".5" << none << 0 << 50;
    QTest::newRow("trailing point") << English << 2 << "80." << none << 80 << 0;
    // Leading zeros are dropped from both parts: "0075.05" gives whole 75 and hundredths 5.
    QTest::newRow("leading zeros") << English << 2 << "0075.05" << none << 75 << 5;
    QTest::newRow("zero") << English << 4 << "0" << none << 0 << 0;
    QTest::newRow("weight at its top") << English << 2 << "200.99" << none << 200 << 99;
    QTest::newRow("albuminuria at its top") << English << 7 << "1000.99" << none << 1000 << 99;
    QTest::newRow("age") << English << 1 << "35" << none << 35 << 0;
    QTest::newRow("age at its top") << English << 1 << "120" << none << 120 << 0;
    QTest::newRow("spanish comma") << Spanish << 4 << "1,45" << none << 1 << 45;
    QTest::newRow("spanish point") << Spanish << 4 << "1.45" << none << 1 << 45;

    const auto range = TypedRefusal::OutOfRange;
    // Each value is just past its field's top in the fieldMaximum table: weight 200.99, height
    // 3.99, age 120.
    QTest::newRow("weight above") << English << 2 << "201" << range << 0 << 0;
    QTest::newRow("height above") << English << 3 << "4" << range << 0 << 0;
    QTest::newRow("age above") << English << 1 << "121" << range << 0 << 0;
    // Twenty nines is far beyond an int and beyond a double's exact digits. The row expects
    // OutOfRange, not NotANumber and not a value that wrapped round.
    QTest::newRow("many digits") << English << 7 << "99999999999999999999" << range << 0 << 0;

    // Every refusal below comes from the text's shape and not its size: empty text, a separator
    // alone, two separators, the other locale's separator, a letter, a sign or an inner blank.
    const auto nan = TypedRefusal::NotANumber;
    QTest::newRow("nothing") << English << 3 << "" << nan << 0 << 0;
    QTest::newRow("a point alone") << English << 3 << "." << nan << 0 << 0;
    QTest::newRow("two points") << English << 4 << "1.4.5" << nan << 0 << 0;
    QTest::newRow("a comma in english") << English << 4 << "1,45" << nan << 0 << 0;
    QTest::newRow("a comma and a point in spanish") << Spanish << 4 << "1,4.5" << nan << 0 << 0;
    QTest::newRow("a letter") << English << 5 << "4o" << nan << 0 << 0;
    QTest::newRow("a minus sign") << English << 5 << "-4" << nan << 0 << 0;
    QTest::newRow("a blank") << English << 5 << "4 0" << nan << 0 << 0;

    // Three decimals are refused rather than rounded. Field 1 (age) refuses any separator, even a
    // trailing Spanish comma with no digits after it.
    QTest::newRow("three decimals") << English << 4 << "1.455" << TypedRefusal::TooManyDecimals << 0 << 0;
    QTest::newRow("age with a point") << English << 1 << "35.5" << TypedRefusal::WholeYearsOnly << 0 << 0;
    QTest::newRow("age with a comma") << Spanish << 1 << "35," << TypedRefusal::WholeYearsOnly << 0 << 0;
}

void TestDataEntry::readTyped()
{
    QFETCH(QLocale, locale);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(TypedRefusal, refusal);
    QFETCH(int, whole);
    QFETCH(int, hundredths);

    // The renal:: qualifier is needed because inside this slot the bare name readTyped would find
    // the member function itself. The same holds for fieldMaximum and steppedSliders below.
    const TypedValue value = renal::readTyped(field, typed, locale);
    QCOMPARE(value.refusal, refusal);
    // accepted() must agree with the refusal in both directions, so no row can be refused yet
    // accepted.
    QCOMPARE(value.accepted(), refusal == TypedRefusal::None);
    if (value.accepted()) {
        QCOMPARE(value.sliders.whole, whole);
        QCOMPARE(value.sliders.hundredths, hundredths);
    }
}

void TestDataEntry::fieldMaximum_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("maximum");

    // Age alone has no .99: it takes whole years only, which matches the WholeYearsOnly refusals
    // above.
    QTest::newRow("age") << 1 << 120.0;
    QTest::newRow("weight") << 2 << 200.99;
    QTest::newRow("height") << 3 << 3.99;
    QTest::newRow("serum creatinine") << 4 << 20.99;
    QTest::newRow("albuminuria") << 7 << 1000.99;
    QTest::newRow("calcium") << 10 << 50.99;
}

void TestDataEntry::fieldMaximum()
{
    QFETCH(int, field);
    QFETCH(double, maximum);
    // QCOMPARE on doubles is a fuzzy comparison, so 200.99 read from the table need not match bit
    // for bit.
    QCOMPARE(renal::fieldMaximum(field), maximum);
}

void TestDataEntry::steppedSliders_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("hundredths");
    // One step is one hundredth and 100 steps are one whole unit. For age, field 1, a single step
    // already moves a whole year, as the rows 35 to 36 and 35 to 34 show.
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("wholeAfter");
    QTest::addColumn<int>("hundredthsAfter");

    QTest::newRow("a hundredth up") << 3 << 1 << 75 << 1 << 1 << 76;
    QTest::newRow("a hundredth down") << 3 << 1 << 75 << -1 << 1 << 74;
    // Moving by hundredths carries into the whole part: 4.99 plus one gives 5.00, and 5.00 minus
    // one gives 4.99.
    QTest::newRow("up across the whole part") << 9 << 4 << 99 << 1 << 5 << 0;
    QTest::newRow("down across the whole part") << 9 << 5 << 0 << -1 << 4 << 99;
    QTest::newRow("one up") << 3 << 1 << 75 << 100 << 2 << 75;
    // A move past the limits is clamped and not refused. 3.50 plus 100 would be 4.50 above
    // height's 3.99, so it stops at 3.99; 0.75 minus 100 stops at 0.00.
    QTest::newRow("one up stops at the top") << 3 << 3 << 50 << 100 << 3 << 99;
    QTest::newRow("one down stops at zero") << 3 << 0 << 75 << -100 << 0 << 0;
    QTest::newRow("down from zero") << 2 << 0 << 0 << -1 << 0 << 0;
    QTest::newRow("up at the top") << 2 << 200 << 99 << 1 << 200 << 99;
    QTest::newRow("age a year up") << 1 << 35 << 0 << 1 << 36 << 0;
    QTest::newRow("age a year down") << 1 << 35 << 0 << -1 << 34 << 0;
    QTest::newRow("age stops at 120") << 1 << 120 << 0 << 1 << 120 << 0;
    QTest::newRow("age stops at 0") << 1 << 0 << 0 << -1 << 0 << 0;
}

void TestDataEntry::steppedSliders()
{
    QFETCH(int, field);
    QFETCH(int, whole);
    QFETCH(int, hundredths);
    QFETCH(int, steps);
    QFETCH(int, wholeAfter);
    QFETCH(int, hundredthsAfter);

    SliderValues from;
    from.whole = whole;
    from.hundredths = hundredths;
    const SliderValues moved = renal::steppedSliders(field, from, steps);
    QCOMPARE(moved.whole, wholeAfter);
    QCOMPARE(moved.hundredths, hundredthsAfter);
}

QTEST_GUILESS_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
