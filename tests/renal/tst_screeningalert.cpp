// The screening alert of the results as a person meets it: the frames blink
// for five seconds after a calculation and then stay shown, steady; the alert
// is written as one line and read by a screen reader as an alert; the stage
// octagon takes the colour of the patient's cell on the KDIGO map, with the
// risk in words.
//
// The clock is the fake platform's, and the blink is driven tick by tick, so
// no test waits.
//
// Patients (eGFR by CKD-EPI 2009, 35-year-old man, worked out by hand:
// 141 x min(Scr/0.9, 1)^-0.411 x max(Scr/0.9, 1)^-1.209 x 0.993^35):
// - the default patient, serum creatinine 1.45: eGFR 61.95, ratio 31.03 mg/g
//   (tests/renal/reference_values.py), stage G2 A2;
// - serum creatinine 0.70: 141 x 1.1088 x 0.78205 = 122.27, stage G1 A2;
// - serum creatinine 3.45: 141 x 0.19702 x 0.78205 = 21.72, stage G4 A2;
// - the default woman: eGFR 46.54 (reference_values.py), stage G3a A2.
// Cell colours as the map's picture (kdigo.svg) draws them.

#include "windowtest.h"

#include "app/ui/languageswitch.h"
#include "app/ui/shape.h"
#include "app/ui/textlabel.h"
#include "renal/ui/renalcalculator.h"

#include <QAccessible>
#include <QMap>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

class TestScreeningAlert : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void blinkStopsAfterFiveSeconds_data();
    void blinkStopsAfterFiveSeconds();
    void steadyAlertFollowsTheValues();
    void alertLineSaysWhichValues_data();
    void alertLineSaysWhichValues();
    void stageOctagonTakesTheCellsColour_data();
    void stageOctagonTakesTheCellsColour();
};

namespace {

const QStringList Frames{"SS8", "SSS8b", "SS9", "SSS9b", "AlertScreener"};
const QStringList Timers{"SST8", "SST9", "SST0"};

bool shown(TVELNORA &w, const QString &name)
{
    return !w.control(name)->isHidden();
}

QTimer *timer(TVELNORA &w, const QString &name)
{
    return w.control<QTimer>(name);
}

// One tick of each running timer, as the event loop would deliver it.
void tick(TVELNORA &w)
{
    RenalCalculator &renal = w.renal();
    if (timer(w, QStringLiteral("SST8"))->isActive())
        renal.SST8Timer();
    if (timer(w, QStringLiteral("SST9"))->isActive())
        renal.SST9Timer();
    if (timer(w, QStringLiteral("SST0"))->isActive())
        renal.SST0Timer();
}

void drag(QSlider *slider, int position)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

// The default patient, its serum creatinine set to whole.hundredths when given.
void calculate(TVELNORA &w, FakePlatform &platform, int creatinine = -1, bool female = false)
{
    w.Pantalla(Screen::PatientData);
    platform.answers.append(true);
    clickControl(w, QStringLiteral("Circle18"));
    if (female)
        clickControl(w, QStringLiteral("Circle34"));
    if (creatinine >= 0) {
        clickControl(w, QStringLiteral("CA04"));
        drag(w.control<QSlider>(QStringLiteral("Decimal")), creatinine % 100);
        drag(w.control<QSlider>(QStringLiteral("Entero")), creatinine / 100);
    }
    clickControl(w, QStringLiteral("Circle20"));
}

// Drags the ratio slider to a ratio; past its end, first to the end, which
// widens the scale, as a person would.
void ratioByHand(TVELNORA &w, double ratio)
{
    auto *slider = w.control<QSlider>(QStringLiteral("CambioAlbumCreat"));
    const int target = int(std::lround(ratio * 100));
    while (slider->maximum() < target) {
        const int end = slider->maximum();
        drag(slider, end);
        if (slider->maximum() == end)
            break;
    }
    drag(slider, target);
}

} // namespace

void TestScreeningAlert::blinkStopsAfterFiveSeconds_data()
{
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<bool>("blinking");

    QTest::newRow("at once") << 0 << true;
    QTest::newRow("2.5 s") << 2500 << true;
    QTest::newRow("just under 5 s") << 4999 << true;
    QTest::newRow("5 s") << 5000 << false;
    QTest::newRow("a minute") << 60000 << false;
}

void TestScreeningAlert::blinkStopsAfterFiveSeconds()
{
    QFETCH(int, elapsedMs);
    QFETCH(bool, blinking);
    TVELNORA &w = start();
    const QDateTime calculated = platform().clock;
    calculate(w, platform()); // both alerts: eGFR 61.95, ratio 31.03
    for (const QString &name : Timers)
        QVERIFY(timer(w, name)->isActive());
    tick(w);
    QMap<QString, bool> before;
    for (const QString &name : Frames)
        before[name] = shown(w, name);
    QVERIFY(before["SS8"] && before["SS9"]); // the value frames came up

    platform().clock = calculated.addMSecs(elapsedMs);
    tick(w);
    for (const QString &name : Timers)
        QCOMPARE(timer(w, name)->isActive(), blinking);
    // Blinking, each tick turns every frame over; steady, they are all up
    // and stay up.
    for (const QString &name : Frames)
        QCOMPARE(shown(w, name), blinking ? !before[name] : true);
    tick(w);
    for (const QString &name : Frames)
        QCOMPARE(shown(w, name), blinking ? before[name] : true);
}

void TestScreeningAlert::steadyAlertFollowsTheValues()
{
    TVELNORA &w = start();
    const QDateTime calculated = platform().clock;
    calculate(w, platform());
    platform().clock = calculated.addMSecs(5000);
    tick(w);
    for (const QString &name : Timers)
        QVERIFY(!timer(w, name)->isActive());

    // A ratio set by hand that keeps both alerts leaves them steady.
    ratioByHand(w, 250);
    for (const QString &name : Timers)
        QVERIFY(!timer(w, name)->isActive());
    for (const QString &name : Frames)
        QVERIFY(shown(w, name));

    // Under 30 mg/g the albuminuria alert goes; the low eGFR stays, steady.
    ratioByHand(w, 20);
    QVERIFY(!shown(w, QStringLiteral("SS9")) && !shown(w, QStringLiteral("SSS9b")));
    QVERIFY(shown(w, QStringLiteral("SS8")) && shown(w, QStringLiteral("SSS8b")));
    QVERIFY(shown(w, QStringLiteral("AlertScreener")));
    for (const QString &name : Timers)
        QVERIFY(!timer(w, name)->isActive());

    // Back above 30: the albuminuria alert is new and blinks, so does the button's frame.
    platform().clock = calculated.addMSecs(8000);
    ratioByHand(w, 45);
    QVERIFY(timer(w, QStringLiteral("SST9"))->isActive());
    QVERIFY(timer(w, QStringLiteral("SST0"))->isActive());
    QVERIFY(!timer(w, QStringLiteral("SST8"))->isActive());
    platform().clock = calculated.addMSecs(12999);
    tick(w);
    QVERIFY(timer(w, QStringLiteral("SST9"))->isActive());
    platform().clock = calculated.addMSecs(13000);
    tick(w);
    for (const QString &name : Timers)
        QVERIFY(!timer(w, name)->isActive());
    for (const QString &name : Frames)
        QVERIFY(shown(w, name));

    // A new calculation raises its alerts anew: they blink again.
    w.Pantalla(Screen::PatientData);
    clickControl(w, QStringLiteral("Circle20"));
    QVERIFY(timer(w, QStringLiteral("SST8"))->isActive());
    QVERIFY(timer(w, QStringLiteral("SST0"))->isActive());
}

void TestScreeningAlert::alertLineSaysWhichValues_data()
{
    QTest::addColumn<int>("creatinine"); // in hundredths of mg/dL; -1: the default 1.45
    QTest::addColumn<double>("ratio");   // set by hand after the calculation; 0: as calculated
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("lineEs");
    QTest::addColumn<QString>("saidEs");

    const auto u = [](const char *utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("eGFR 61.95, ratio 31.03") << -1 << 0.0 << u("Screening indicated: eGFR < 90, ACR > 30")
                                             << u("Screening indicated: eGFR below 90, albumin/creatinine ratio above 30")
                                             << u("Cribado indicado: FGe < 90, CAC > 30")
                                             << u("Cribado indicado: FGe menor de 90, cociente albúmina/creatinina mayor de 30");
    QTest::newRow("eGFR 122.27, ratio 31.03") << 70 << 0.0 << u("Screening indicated: ACR > 30 mg/g")
                                              << u("Screening indicated: albumin/creatinine ratio above 30")
                                              << u("Cribado indicado: CAC > 30 mg/g")
                                              << u("Cribado indicado: cociente albúmina/creatinina mayor de 30");
    QTest::newRow("eGFR 61.95, ratio 20") << -1 << 20.0 << u("Screening indicated: eGFR < 90")
                                          << u("Screening indicated: eGFR below 90")
                                          << u("Cribado indicado: FGe < 90") << u("Cribado indicado: FGe menor de 90");
    QTest::newRow("eGFR 122.27, ratio 30") << 70 << 30.0 << QString() << QString() << QString() << QString();
}

void TestScreeningAlert::alertLineSaysWhichValues()
{
    QFETCH(int, creatinine);
    QFETCH(double, ratio);
    QFETCH(QString, line);
    QFETCH(QString, said);
    QFETCH(QString, lineEs);
    QFETCH(QString, saidEs);

    TVELNORA &w = start();
    calculate(w, platform(), creatinine);
    if (ratio > 0)
        ratioByHand(w, ratio);
    auto *label = w.control<TextLabel>(QStringLiteral("AlertaCribado"));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::AlertMessage);
    QCOMPARE(shown(w, QStringLiteral("AlertaCribado")), !line.isEmpty());
    if (line.isEmpty())
        return;
    QCOMPARE(label->text(), line);
    QCOMPARE(read->text(QAccessible::Name), said);
    // One line, inside the panel between the back and the copy buttons.
    QVERIFY(!label->wordWrap());
    QVERIFY(label->fittedTextWidth() <= label->fitWidthPixels());
    QVERIFY(label->fitWidthPixels() <= label->contentsRect().width() + 1);

    w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(label->text(), lineEs);
    QCOMPARE(read->text(QAccessible::Name), saidEs);
    QVERIFY(label->fittedTextWidth() <= label->fitWidthPixels());
    QVERIFY(label->fitWidthPixels() <= label->contentsRect().width() + 1);
}

void TestScreeningAlert::stageOctagonTakesTheCellsColour_data()
{
    QTest::addColumn<int>("creatinine");
    QTest::addColumn<bool>("female");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QString>("risk");
    QTest::addColumn<QString>("riskEs");
    QTest::addColumn<bool>("whiteText");

    QTest::newRow("G2 A2, yellow") << -1 << false << 0.0 << "2 A2" << QRgb(0xFFF7D731) << "MODERATE RISK"
                                   << "RIESGO MODERADO" << false;
    QTest::newRow("G2 A1, green") << -1 << false << 20.0 << "2 A1" << QRgb(0xFF3DAA4A) << "LOW RISK"
                                  << "RIESGO BAJO" << false;
    QTest::newRow("G3a A2, orange") << -1 << true << 0.0 << "3a A2" << QRgb(0xFFF39A1E) << "HIGH RISK"
                                    << "RIESGO ALTO" << false;
    QTest::newRow("G3a A3, red") << -1 << true << 300.0 << "3a A3" << QRgb(0xFFD9262E) << "VERY HIGH RISK"
                                 << "RIESGO MUY ALTO" << true;
    QTest::newRow("G4 A2, dark red") << 345 << false << 0.0 << "4 A2" << QRgb(0xFF8E1119) << "VERY HIGH RISK"
                                     << "RIESGO MUY ALTO" << true;
}

void TestScreeningAlert::stageOctagonTakesTheCellsColour()
{
    QFETCH(int, creatinine);
    QFETCH(bool, female);
    QFETCH(double, ratio);
    QFETCH(QString, stage);
    QFETCH(QRgb, colour);
    QFETCH(QString, risk);
    QFETCH(QString, riskEs);
    QFETCH(bool, whiteText);

    TVELNORA &w = start();
    // Before any calculation the octagon is as the picture draws it.
    QVERIFY(!shown(w, QStringLiteral("OctagonoEstadio")));
    QVERIFY(!shown(w, QStringLiteral("RiesgoEstadio")));

    calculate(w, platform(), creatinine, female);
    if (ratio > 0)
        ratioByHand(w, ratio);
    QCOMPARE(w.control<QLabel>(QStringLiteral("SCKP"))->text(), stage);
    QVERIFY(shown(w, QStringLiteral("OctagonoEstadio")));
    QCOMPARE(w.control<Shape>(QStringLiteral("OctagonoEstadio"))->fill().rgba(), colour);
    // The colour as the octagon shows it on the screen, at its centre.
    const QImage picture = w.control(QStringLiteral("OctagonoEstadio"))->grab().toImage();
    QCOMPARE(picture.pixel(picture.width() / 2, picture.height() / 4), colour);
    auto *words = w.control<TextLabel>(QStringLiteral("RiesgoEstadio"));
    QVERIFY(shown(w, QStringLiteral("RiesgoEstadio")));
    QCOMPARE(words->text(), risk);
    QCOMPARE(words->palette().color(QPalette::WindowText) == QColor(Qt::white), whiteText);
    QVERIFY(words->fittedTextWidth() <= words->fitWidthPixels());
    QVERIFY(words->fitWidthPixels() <= words->contentsRect().width() + 1);
    w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(words->text(), riskEs);
    QVERIFY(words->fittedTextWidth() <= words->fitWidthPixels());
    QVERIFY(words->fitWidthPixels() <= words->contentsRect().width() + 1);
}

QTEST_MAIN(TestScreeningAlert)
#include "tst_screeningalert.moc"
