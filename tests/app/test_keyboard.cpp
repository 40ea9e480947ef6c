// The keyboard on every screen: Tab goes through the controls in reading
// order, each control once, never to a control that is hidden or covered,
// and the control with the keyboard always shows it.

#include "windowtest.h"

#include "renal/ui/renalcalculator.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {

// What is on a screen before its stops are counted.
enum class State {
    Plain,
    MapOpen,        // M02 with the KDIGO map over it
    FollowUpPage,   // M12 with the references button uncovered
    MarkedOrgans,   // M06 with the link frames of two marked organs
    FamilyMembers,  // M14 with a partner, a sibling and a child
    AgeSelected,    // M01 with the age selected: no hundredths slider
};

} // namespace

Q_DECLARE_METATYPE(State)

class TestKeyboard : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void dataEntryTabOrder();
    void eachControlOnceNeverHidden_data();
    void eachControlOnceNeverHidden();
    void closingTheMapLeavesTheKeyboardOnTheScreen();
    void focusRingIsSeen_data();
    void focusRingIsSeen();
    void keyAfterAClickShowsTheRing();

private:
    TVELNORA &startActive();
    void prepare(State state, Screen screen);
    // The stops Tab visits from the first one until it comes back to it.
    QList<QWidget *> tabCycle(Screen screen);
    QImage grabControl(QWidget *control);
};

TVELNORA &TestKeyboard::startActive()
{
    TVELNORA &w = start();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qFatal("the window did not become active");
    return w;
}

void TestKeyboard::prepare(State state, Screen screen)
{
    TVELNORA &w = window();
    switch (state) {
    case State::Plain:
        break;
    case State::MapOpen:
        platform().answers.append(true);
        w.Pantalla(Screen::PatientData);
        clickControl(w, QStringLiteral("Circle18")); // the default patient
        clickControl(w, QStringLiteral("Circle20")); // calculate
        clickControl(w, QStringLiteral("Circle38")); // the stage opens the map
        QVERIFY(w.control(QStringLiteral("GRAFICA"))->isVisible());
        return;
    case State::FollowUpPage:
        w.Pantalla(Screen::FollowUp);
        clickControl(w, QStringLiteral("CLK1"));
        return;
    case State::MarkedOrgans:
        w.Pantalla(Screen::OrganCheckList);
        clickControl(w, QStringLiteral("Circle8"));
        clickControl(w, QStringLiteral("Circle26"));
        clickControl(w, QStringLiteral("Circle35"));
        return;
    case State::FamilyMembers:
        w.Pantalla(Screen::Genetics);
        for (const char *add : {"Circle83", "Circle84"})
            clickControl(w, QLatin1String(add));
        break;
    case State::AgeSelected:
        w.Pantalla(Screen::PatientData);
        clickControl(w, QStringLiteral("CA01"));
        QVERIFY(!w.control(QStringLiteral("Decimal"))->isVisible());
        break;
    }
    w.Pantalla(screen);
}

QList<QWidget *> TestKeyboard::tabCycle(Screen screen)
{
    QWidget *panel = window().screen(screen);
    QWidget *first = nullptr;
    for (QWidget *control : panel->findChildren<QWidget *>())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() && control->isEnabled()) {
            first = control;
            break;
        }
    if (!first)
        return {};
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget *> cycle{first};
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == first)
            return cycle;
        cycle.append(now);
    }
    return cycle; // never came back: the checks on it fail
}

QImage TestKeyboard::grabControl(QWidget *control)
{
    return window().grab(QRect(control->mapTo(&window(), QPoint(0, 0)), control->size())).toImage();
}

void TestKeyboard::dataEntryTabOrder()
{
    TVELNORA &w = startActive();
    w.Pantalla(Screen::PatientData);
    // The top bar, the units, +info, the ten values top to bottom and left to
    // right, sex, origin, default values, clear all, calculate.
    const QStringList expected = {"Circle1",  "Circle101", "Circle2",  "Unidades", "Circle102", "CA01",     "CA03",     "CA02",
                                  "CA05",     "CA04",      "CA06",     "CA09",      "CA07",     "CA08",     "CA10",
                                  "Circle34", "Circle45",  "Circle18", "Circle4",   "Circle20"};
    w.control(expected.first())->setFocus(Qt::TabFocusReason);
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, expected);
    // Round to the first again, and back the same way with Shift+Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
    QStringList backward;
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, expected.mid(1));
}

void TestKeyboard::eachControlOnceNeverHidden_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<State>("state");
    QTest::addColumn<QStringList>("present"); // stops Tab must reach
    QTest::addColumn<QStringList>("absent");  // never a stop: hidden, covered, or a second face of a button

    for (int n = 0; n < kScreenCount; ++n) {
        char *name = toString(Screen(n));
        QTest::addRow("%s", name) << Screen(n) << State::Plain << QStringList() << QStringList();
        delete[] name;
    }
    // The letter and the circle of sex and origin are faces of their hot spots.
    QTest::newRow("M01 data entry") << Screen::PatientData << State::Plain
                                    << QStringList{"CA01", "CA10", "Circle34", "Circle45"}
                                    << QStringList{"SEX", "Afro", "Entero", "Decimal", "Tecleo", "AvisoEntrada"};
    QTest::newRow("M01 age selected") << Screen::PatientData << State::AgeSelected << QStringList{"CA01"}
                                      << QStringList{"Decimal"};
    QTest::newRow("M02 results") << Screen::Results << State::Plain
                                 << QStringList{"Circle38", "CambioAlbumCreat"} << QStringList{"SCKP", "Circle37"};
    QTest::newRow("M02 KDIGO map open") << Screen::Results << State::MapOpen
                                        << QStringList{"Circle38", "Circle37", "CambioAlbumCreat"}
                                        << QStringList{"SCKP"};
    // At its full height the memo covers the references button.
    QTest::newRow("M12 guide page") << Screen::TextPage << State::Plain << QStringList{"P12Txt"}
                                    << QStringList{"BOTREF", "RefText", "BLinkRef"};
    QTest::newRow("M12 follow-up page") << Screen::TextPage << State::FollowUpPage
                                        << QStringList{"P12Txt", "BOTREF"} << QStringList{"RefText", "BLinkRef"};
    QTest::newRow("M06 marked organs") << Screen::OrganResults << State::MarkedOrgans
                                       << QStringList{"FabryText", "FR2", "FR5"} << QStringList{"FR1", "FR3"};
    // The words of a row and its mark button are one button.
    QTest::newRow("M13 high-risk rows") << Screen::HighRisk << State::Plain
                                        << QStringList{"Circle80", "Circle81"}
                                        << QStringList{"M13T02", "M13T03", "M13T04", "M13T05", "M13T06"};
    QTest::newRow("M14 with members") << Screen::Genetics << State::FamilyMembers
                                      << QStringList{"Circle83", "Circle84"} << QStringList();
}

void TestKeyboard::eachControlOnceNeverHidden()
{
    QFETCH(Screen, screen);
    QFETCH(State, state);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    TVELNORA &w = startActive();
    prepare(state, screen);
    QCOMPARE(w.currentScreen(), screen);
    QWidget *panel = w.screen(screen);
    const QList<QWidget *> cycle = tabCycle(screen);

    QStringList names;
    for (QWidget *stop : cycle) {
        names << stop->objectName();
        QVERIFY2(panel->isAncestorOf(stop), qPrintable(stop->objectName() + QStringLiteral(" is off the screen")));
        QVERIFY2(stop->isVisible() && stop->isEnabled(), qPrintable(stop->objectName()));
    }
    QVERIFY2(cycle.size() < 100, "Tab never came back to the first control");
    // Each stop once.
    for (QWidget *stop : cycle)
        QVERIFY2(cycle.count(stop) == 1, qPrintable(stop->objectName() + QStringLiteral(" twice")));
    // Two stops that lie on one another are one button taking two stops.
    for (int i = 0; i < cycle.size(); ++i)
        for (int j = i + 1; j < cycle.size(); ++j) {
            const QRect a(cycle[i]->mapTo(panel, QPoint(0, 0)), cycle[i]->size());
            const QRect b(cycle[j]->mapTo(panel, QPoint(0, 0)), cycle[j]->size());
            const QRect common = a & b;
            const double smaller = std::min(double(a.width()) * a.height(), double(b.width()) * b.height());
            QVERIFY2(double(common.width()) * common.height() < smaller / 2,
                     qPrintable(cycle[i]->objectName() + QStringLiteral(" lies on ") + cycle[j]->objectName()));
        }
    for (const QString &name : present)
        QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not in ") + names.join(QLatin1Char(' '))));
    for (const QString &name : absent)
        QVERIFY2(!names.contains(name), qPrintable(name + QStringLiteral(" in ") + names.join(QLatin1Char(' '))));
}

void TestKeyboard::closingTheMapLeavesTheKeyboardOnTheScreen()
{
    TVELNORA &w = startActive();
    prepare(State::MapOpen, Screen::Results);
    QWidget *close = w.control(QStringLiteral("Circle37"));
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(close, Qt::Key_Return);
    QVERIFY(!w.control(QStringLiteral("GRAFICA"))->isVisible());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
    QVERIFY(w.screen(Screen::Results)->isAncestorOf(focus));
}

void TestKeyboard::focusRingIsSeen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("ring");

    const QColor crimson(0xDC, 0x14, 0x3C);
    // On the organs crimson is the mark: their ring is dark blue.
    const QColor darkBlue(0x1B, 0x2F, 0x5E);
    QTest::newRow("whole-part slider") << Screen::PatientData << State::AgeSelected << "Entero" << crimson;
    QTest::newRow("hundredths slider") << Screen::PatientData << State::Plain << "Decimal" << crimson;
    QTest::newRow("ratio slider") << Screen::Results << State::Plain << "CambioAlbumCreat" << crimson;
    QTest::newRow("text page memo") << Screen::TextPage << State::FollowUpPage << "P12Txt" << crimson;
    QTest::newRow("organ list") << Screen::OrganResults << State::MarkedOrgans << "FabryText" << crimson;
    QTest::newRow("marked organ") << Screen::OrganCheckList << State::MarkedOrgans << "Circle8" << darkBlue;
    QTest::newRow("organ not marked") << Screen::OrganCheckList << State::MarkedOrgans << "Circle19" << darkBlue;
}

void TestKeyboard::focusRingIsSeen()
{
    QFETCH(Screen, screen);
    QFETCH(State, state);
    QFETCH(QString, control);
    QFETCH(QColor, ring);

    TVELNORA &w = startActive();
    prepare(state, screen);
    w.Pantalla(screen);
    QWidget *target = w.control(control);
    // The keyboard in use on another control of the screen, then on this one.
    QWidget *other = nullptr;
    for (QWidget *candidate : w.screen(screen)->findChildren<HotSpot *>())
        if (candidate->isVisible() && candidate != target) {
            other = candidate;
            break;
        }
    QVERIFY(other);
    other->setFocus(Qt::TabFocusReason);
    const QImage before = grabControl(target);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    const QImage after = grabControl(target);
    QCOMPARE(after.size(), before.size());

    auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    const QColor crimson(0xDC, 0x14, 0x3C);
    int inRingColour = 0;
    int turnedCrimson = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QColor was = before.pixelColor(x, y);
            const QColor now = after.pixelColor(x, y);
            if (distance(now, ring) < 60 && distance(was, ring) > 120)
                ++inRingColour;
            if (distance(now, crimson) < 60 && distance(was, crimson) > 120)
                ++turnedCrimson;
        }
    QVERIFY2(inRingColour > 100, qPrintable(QStringLiteral("%1 pixels of the ring").arg(inRingColour)));
    // A ring of another colour than crimson never reads as crimson.
    if (ring != crimson)
        QCOMPARE(turnedCrimson, 0);
}

void TestKeyboard::keyAfterAClickShowsTheRing()
{
    TVELNORA &w = startActive();
    prepare(State::FollowUpPage, Screen::TextPage);
    auto *memo = w.control<QPlainTextEdit>(QStringLiteral("P12Txt"));
    auto crimsonPixels = [this, memo] {
        const QImage image = grabControl(memo);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 180 && c.green() < 80 && c.blue() < 100;
            }
        return count;
    };
    // A click gives the memo the keyboard without a ring; a key shows it.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(memo->hasFocus());
    QCOMPARE(crimsonPixels(), 0);
    QTest::keyClick(memo, Qt::Key_Right);
    QVERIFY2(crimsonPixels() > 100, "no ring after a key");
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
