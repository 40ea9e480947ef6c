/*
 * Drives the high-risk screening screen through a window created by WindowTest's start(), clicking
 * hot spots by control name and checking which ticks, dial wedges and rings show. Each test opens
 * a fresh window with openHighRisk, which takes openScreen's two clicks to reach the screen. A
 * situation is picked by clicking either its marker or its label, both looked up by a 1-based
 * number in HighRisk::situations(). The dial is checked by grabbing the screen image and matching
 * one pixel against kDialColours, so the wedge on top is read from what is painted, not from
 * widget state.
 */
#include "guidenav.h"

#include "guides/core/highrisk.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace guidenav;

namespace {

// Reference colours indexed by situation number minus one; dialColourAt returns n for entry n-1.
// The tests' comments call 1 grey, 2 blue, 3 yellow, 4 red and 5 green.
const QColor kDialColours[5] = {QColor("#8A8F98"), QColor("#2E6FD1"), QColor("#F2C230"), QColor("#D7263D"),
                                QColor("#2FA35A")};

// True only when the control exists and is not itself hidden, so a missing control counts as not
// shown; isHidden reflects the control's own hidden state, not its parents'.
bool shown(TVELNORA &window, const QString &name)
{
    QWidget *control = window.control(name);
    return control && !control->isHidden();
}

// Which situation's colour a person sees in the result box, at the given
// angle (clockwise from the top) halfway out on the dial; 0 for none.
int dialColourAt(TVELNORA &window, double degrees)
{
    // Turns the angle, clockwise from the top, into a point 22 units from the dial centre (248.5,
    // 506.5); y subtracts the cosine because screen y runs downward. For example, 90 degrees gives
    // sin 1 and cos 0, so the point (270.5, 506.5), and 0 degrees gives (248.5, 484.5).
    const double radians = degrees * M_PI / 180.0;
    const QPointF units(248.5 + 22 * std::sin(radians), 506.5 - 22 * std::cos(radians));
    // The screen is grabbed afresh on each call, so every call sees the dial as it is painted at
    // that moment.
    const QImage image = window.screen(Screen::HighRisk)->grab().toImage();
    // A zero-size rectangle at the unit point maps the point through the kit's unit-to-pixel
    // scaling, and its top-left is the pixel to sample.
    const QPoint pixel = window.kit().toPixels(QRectF(units, QSizeF())).topLeft();
    const QColor seen = image.pixelColor(pixel);
    int best = 0;
    // A colour counts only if its summed RGB difference is below 60, so a pixel far from all five
    // colours, such as the background, yields 0.
    int bestDistance = 60;
    for (int n = 1; n <= 5; ++n) {
        const QColor &c = kDialColours[n - 1];
        // Manhattan distance over the three channels; for example, a pixel off by 10, 5 and 0 from
        // entry 2 scores 15. A later entry replaces the best only if it is strictly closer, so
        // ties keep the lower number.
        const int distance = qAbs(c.red() - seen.red()) + qAbs(c.green() - seen.green()) + qAbs(c.blue() - seen.blue());
        if (distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

// n is 1-based; returns the name of the situation's marker hot spot, ready for clickControl.
QString marker(int n)
{
    return QLatin1String(HighRisk::situations()[size_t(n - 1)].hotSpot);
}

// n is 1-based; returns the name of the situation's text row, which the tests click just like the
// marker.
QString label(int n)
{
    return QLatin1String(HighRisk::situations()[size_t(n - 1)].label);
}

void openScreen(TVELNORA &window)
{
    clickControl(window, QStringLiteral("Circle53"));
    // From the clinical-manifestations screen, Circle71 opens the high-risk screen;
    // selectionLastsAcrossScreens relies on this too after going back.
    clickControl(window, QStringLiteral("Circle71"));
    // On a mismatch, QCOMPARE records the failure and returns from this helper only, not from the
    // calling test.
    QCOMPARE(window.currentScreen(), Screen::HighRisk);
}

// The ticks, dial marks and rings that show, in screen order.
QStringList shownTicks(TVELNORA &window)
{
    // This fixed order (CHK1, iCHK1 through CHK5, iCHK5, then the rings iCHK and iCHKb) is the
    // order every expected list must use; situation 3 alone gives {CHK3, iCHK3, iCHK, iCHKb}.
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("CHK%1").arg(n) << QStringLiteral("iCHK%1").arg(n);
    names << QStringLiteral("iCHK") << QStringLiteral("iCHKb");
    QStringList result;
    for (const QString &name : names)
        if (shown(window, name))
            result << name;
    return result;
}

} // namespace

// QtTest calls init before every test function and before each data row, so the warning rule holds
// for all of them.
class TestHighRisk : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void startsEmptyInEnglish();
    void oneSituation_data();
    void oneSituation();
    void fourAndFive();
    void allFiveThenUnselectFive();
    void selectionLastsAcrossScreens();
    void languageSwitchKeepsTicks();
    void rowsReadAndFitInBothLanguages();

private:
    // A new window on the high-risk screen.
    TVELNORA &openHighRisk();
};

TVELNORA &TestHighRisk::openHighRisk()
{
    TVELNORA &window = start();
    openScreen(window);
    return window;
}

void TestHighRisk::startsEmptyInEnglish()
{
    TVELNORA &window = openHighRisk();

    // A fresh window has no situation ticked, so neither a tick nor either ring shows.
    QCOMPARE(shownTicks(window), QStringList());
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T02"))->text(),
             QStringLiteral("Stroke in young <= 55 years - 0.5%"));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T05"))->text(),
             QStringLiteral("Males with LVH of unknown origin 4%"));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T01"))->text(), QStringLiteral("High-Risk Screening"));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T07"))->text(),
             QStringLiteral("Detection of Fabry disease."));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T08"))->text(), QStringLiteral("(Pie expressed on 10%)"));
    // Angle 90 lies in situation 4's wedge (see fourAndFive), so 0 here means nothing is painted
    // there while nothing is ticked.
    QCOMPARE(dialColourAt(window, 90), 0);
}

void TestHighRisk::oneSituation_data()
{
    QTest::addColumn<int>("situation");
    QTest::addColumn<bool>("byLabel");
    QTest::addColumn<double>("angle"); // inside the situation's wedge

    // Each angle, indexed n-1, lies inside that situation's wedge. The rows are named like "3 by
    // marker" and "3 by label", ten in all.
    const double inside[5] = {12, 30, 34, 120, 5};
    for (int n = 1; n <= 5; ++n) {
        QTest::addRow("%d by marker", n) << n << false << inside[n - 1];
        QTest::addRow("%d by label", n) << n << true << inside[n - 1];
    }
}

// A tick shows the situation's mark, its dial and both rings; a second click
// hides all of them. The row's text acts exactly like its marker.
void TestHighRisk::oneSituation()
{
    QFETCH(int, situation);
    QFETCH(bool, byLabel);
    QFETCH(double, angle);

    TVELNORA &window = openHighRisk();

    // byLabel switches the click target from the marker to the row's text; both must toggle the
    // same selection.
    const QString button = byLabel ? label(situation) : marker(situation);
    clickControl(window, button);
    QCOMPARE(shownTicks(window), (QStringList{QStringLiteral("CHK%1").arg(situation),
                                              QStringLiteral("iCHK%1").arg(situation), "iCHK", "iCHKb"}));
    QCOMPARE(dialColourAt(window, angle), situation);
    // Beyond its wedge the dial shows nothing of its colour.
    QCOMPARE(dialColourAt(window, 200), 0);

    // Clicking the same control again unticks the situation.
    clickControl(window, button);
    QCOMPARE(shownTicks(window), QStringList());
    QCOMPARE(dialColourAt(window, angle), 0);
    // Toggling never leaves the screen.
    QCOMPARE(window.currentScreen(), Screen::HighRisk);
}

// The green dial of dialysis lies over the red one; the rings stay until
// both are unticked, by marker or by text alike.
void TestHighRisk::fourAndFive()
{
    TVELNORA &window = openHighRisk();

    // Mixing a marker click with a label click checks that both feed one selection per situation.
    clickControl(window, marker(4));
    clickControl(window, label(5));
    QVERIFY(shown(window, QStringLiteral("CHK4")));
    QVERIFY(shown(window, QStringLiteral("CHK5")));
    // At 4 degrees the wedges of 4 and 5 overlap and 5 is drawn on top; at 90 degrees only 4
    // reaches.
    QCOMPARE(dialColourAt(window, 4), 5);
    QCOMPARE(dialColourAt(window, 90), 4);

    // Unticking 4 by its label leaves 5 ticked, so both rings must stay while 4's wedge at 90
    // degrees disappears.
    clickControl(window, label(4));
    QVERIFY(shown(window, QStringLiteral("iCHK")));
    QVERIFY(shown(window, QStringLiteral("iCHKb")));
    QCOMPARE(dialColourAt(window, 90), 0);
    // Removing the last tick hides both rings.
    clickControl(window, marker(5));
    QVERIFY(!shown(window, QStringLiteral("iCHK")));
    QVERIFY(!shown(window, QStringLiteral("iCHKb")));
}

void TestHighRisk::allFiveThenUnselectFive()
{
    TVELNORA &window = openHighRisk();

    // Ticks in number order; the colours expected below reflect drawing order, not click order.
    for (int n = 1; n <= 5; ++n)
        clickControl(window, marker(n));
    // At 4 degrees the stack from the top is 5, 3, 1, 2, 4. Each unticking below peels off the top
    // colour, giving 3, then 1, then 2, then 4.
    QCOMPARE(dialColourAt(window, 4), 5);
    QCOMPARE(dialColourAt(window, 20), 3);  // yellow over grey and blue
    QCOMPARE(dialColourAt(window, 90), 4);

    clickControl(window, marker(5));
    QCOMPARE(dialColourAt(window, 4), 3);
    // The rings stay while any situation is ticked.
    QVERIFY(shown(window, QStringLiteral("iCHK")));

    clickControl(window, marker(3));
    QCOMPARE(dialColourAt(window, 4), 1);   // grey over blue
    // At 25 degrees blue shows, even though grey is still ticked.
    QCOMPARE(dialColourAt(window, 25), 2);
    clickControl(window, marker(1));
    QCOMPARE(dialColourAt(window, 4), 2);
    clickControl(window, marker(2));
    QCOMPARE(dialColourAt(window, 4), 4);
}

void TestHighRisk::selectionLastsAcrossScreens()
{
    TVELNORA &window = openHighRisk();

    // Only situation 2 is ticked before leaving the screen.
    clickControl(window, marker(2));
    clickControl(window, QStringLiteral("Circle75")); // back
    QCOMPARE(window.currentScreen(), Screen::ClinicalManifestations);
    // Returns to the screen straight from the previous one; the tick must still be there.
    clickControl(window, QStringLiteral("Circle71"));
    QVERIFY(shown(window, QStringLiteral("CHK2")));
    // Goes home and then takes the full openScreen route, which must still find situation 2 with
    // its mark and ring.
    clickControl(window, QStringLiteral("Circle73")); // home
    openScreen(window);
    QVERIFY(shown(window, QStringLiteral("CHK2")));
    QVERIFY(shown(window, QStringLiteral("iCHK2")));
    QVERIFY(shown(window, QStringLiteral("iCHKb")));
}

// The language switch rewrites the texts and two font sizes, nothing else.
void TestHighRisk::languageSwitchKeepsTicks()
{
    TVELNORA &window = openHighRisk();
    clickControl(window, marker(1));
    clickControl(window, marker(4));

    // switchLanguage toggles: this first call sets EnEspanol, and the second call below goes back
    // to English.
    switchLanguage(window);
    QVERIFY(window.language().EnEspanol);
    // Each situation's label must show its Spanish text, text(true).
    for (const ScreeningSituation &situation : HighRisk::situations())
        QCOMPARE(window.control<TextLabel>(QLatin1String(situation.label))->text(), situation.text(true));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T03"))->text(),
             QString::fromUtf8("Pacientes con hipertensión + HVI 0,9%"));
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T01"))->text(),
             QString::fromUtf8("Evaluación de Alto Riesgo"));
    // Spanish uses 16 for the title and 11 for M13T07; English restores 18 and 12.
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("M13T01"))), 16.0);
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("M13T07"))), 11.0);
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T08"))->text(),
             QStringLiteral("(Tarta expresada en 10%)"));
    // Only situations 1 and 4 were ticked, and the switch must keep exactly those.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(shown(window, QStringLiteral("CHK%1").arg(n)), n == 1 || n == 4);
    QVERIFY(shown(window, QStringLiteral("iCHK")));

    switchLanguage(window);
    QCOMPARE(window.control<TextLabel>(QStringLiteral("M13T01"))->text(), QStringLiteral("High-Risk Screening"));
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("M13T01"))), 18.0);
    QCOMPARE(window.kit().fontSize(window.control(QStringLiteral("M13T07"))), 12.0);
    QVERIFY(shown(window, QStringLiteral("CHK1")));
}

void TestHighRisk::rowsReadAndFitInBothLanguages()
{
    TVELNORA &window = openHighRisk();
    // The stroke row: its button is read with the row's words, and its
    // Spanish text (the longest) keeps to two lines inside the row.
    auto *button = window.control<HotSpot>(QStringLiteral("Circle74"));
    auto *row = window.control<TextLabel>(QStringLiteral("M13T02"));
    // Reads Circle74's accessible name, or an empty string when Qt offers no accessible interface
    // for it.
    auto name = [&] {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        return face ? face->text(QAccessible::Name) : QString();
    };
    // Counts wrapped lines at the row's fitted pixel size and fit width. The text is laid out in a
    // box 1e6 pixels tall so it is never clipped, and the height divided by the line spacing is
    // rounded; a height of 2.02 line spacings gives 2. Trimming measures only the visible words.
    auto lines = [&] {
        QFont font = row->font();
        font.setPixelSize(row->fittedPixelSize());
        const QFontMetricsF metrics(font);
        const QRectF text = metrics.boundingRect(QRectF(0, 0, row->fitWidthPixels(), 1e6), Qt::TextWordWrap,
                                                 row->text().trimmed());
        return int(std::lround(text.height() / metrics.lineSpacing()));
    };
    QCOMPARE(name(), QStringLiteral("Stroke in young <= 55 years - 0.5%"));
    QVERIFY(lines() <= 2);
    // The fit width may exceed the row's contents width by at most one pixel.
    QVERIFY(row->fitWidthPixels() <= row->contentsRect().width() + 1);

    switchLanguage(window);
    QCOMPARE(name(), QString::fromUtf8("Accidente cerebrovascular en jóvenes <= 55 años - 0.5%"));
    // QVERIFY2 prints the actual line count when the check fails.
    QVERIFY2(lines() <= 2, qPrintable(QString::number(lines())));
    // The Spanish row may shrink its font, but not below the pixel size the kit gives for 10
    // units.
    QVERIFY(row->fittedPixelSize() >= window.kit().toPixels(10));
}

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// TestHighRisk declares Q_OBJECT inside this .cpp file.
QTEST_MAIN(TestHighRisk)
#include "tst_highrisk.moc"
