/*
 * Checks the hot-spot table and the screen table against a window started by the WindowTest
 * fixture. Each table row must name a HotSpot that exists in the window and sits on the stated
 * parent, or else on its screen's panel. The window may hold no hot spot beyond the table. Screen
 * rows may name only hot spots of their own screen, and each panel's accessible name follows its
 * title in both languages. The tests read the tables through hotSpotTable and screenRow and
 * compare them with what findChild, hotSpot and screen return.
 */
#include "windowtest.h"

#include "app/ui/hotspot.h"
#include "app/ui/languageswitch.h"
#include "app/ui/screentable.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The screen table and the hot-spot table against a started window: every
// name they give is a control of the window, where the table says.
class TestScreenTable : public WindowTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Any warning (a missing control, a bad connection, a failed arg()) fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
    }
    void everyHotSpotOfTheTableIsInTheWindow();
    void hotSpotNamesAreUnique();
    void hotSpotsPlacedByTheirOwnersKeepTheirPlace_data();
    void hotSpotsPlacedByTheirOwnersKeepTheirPlace();
    void screenRowsNameHotSpotsOfTheirScreen();
    void panelsAreNamedByTheirTitles_data();
    void panelsAreNamedByTheirTitles();
};

namespace {

QString panelName(Screen screen)
{
    // Pads the screen number with zeros to two digits after "M", so screen 3 gives "M03". That is
    // the name the test expects on the panel a hot spot lies on when its row names no other
    // parent.
    return QStringLiteral("M%1").arg(int(screen), 2, 10, QLatin1Char('0'));
}

} // namespace

void TestScreenTable::everyHotSpotOfTheTableIsInTheWindow()
{
    TVELNORA &w = start();
    int count = 0;
    // hotSpotTable returns a pointer to the first row and writes the number of rows into count.
    // Every loop below runs over exactly that many rows.
    const HotSpotPlace *table = hotSpotTable(&count);
    QVERIFY(count > 0);
    for (int i = 0; i < count; ++i) {
        const HotSpotPlace &row = table[i];
        const QString name = QLatin1String(row.name);
        auto *spot = w.complete().findChild<HotSpot *>(name);
        QVERIFY2(spot, qPrintable(name));
        // A row with placedOn names its direct parent. A row without one is expected to sit
        // straight on its screen's panel.
        const QString parent = row.placedOn ? QLatin1String(row.placedOn) : panelName(row.screen);
        QVERIFY2(spot->parentWidget() && spot->parentWidget()->objectName() == parent, qPrintable(name));
        // on the row's screen, whatever it lies on
        QVERIFY2(w.screen(row.screen)->isAncestorOf(spot), qPrintable(name));
        QCOMPARE(spot->isBackButton(), row.back);
        // Looking the name up through the window's own hotSpot must give the same object that
        // findChild found.
        QCOMPARE(w.hotSpot(name), spot);
    }
    // No hot spot of the window is missing from the table.
    QCOMPARE(w.complete().findChildren<HotSpot *>().size(), count);
}

void TestScreenTable::hotSpotNamesAreUnique()
{
    int count = 0;
    const HotSpotPlace *table = hotSpotTable(&count);
    QSet<QString> names;
    for (int i = 0; i < count; ++i) {
        const QString name = QLatin1String(table[i].name);
        // findChild and hotSpot each return a single object for a name, so a repeated name would
        // hide one of the two spots. Each name may therefore appear once.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
}

void TestScreenTable::hotSpotsPlacedByTheirOwnersKeepTheirPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRectF>("units");

    // The text page's references button under the memo, and the close button
    // of the KDIGO map, drawn at 0.8 of the map's own units.
    QTest::newRow("BOTREF") << "BOTREF" << "M12" << QRectF(56, 460, 225, 52);
    // The expected rectangle is compared below to within 1e-9, so these values must be the exact
    // unit values the owner sets, fractions included.
    QTest::newRow("Circle37") << "Circle37" << "GRAFICA" << QRectF(185.6, 1.6, 32.8, 31.2);
}

void TestScreenTable::hotSpotsPlacedByTheirOwnersKeepTheirPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRectF, units);

    TVELNORA &w = start();
    HotSpot *spot = w.hotSpot(name);
    QVERIFY(spot);
    QCOMPARE(spot->parentWidget()->objectName(), parent);
    // unitRect gives the spot's place in the same units as the data rows. Only then can the
    // rectangles be compared number by number.
    const QRectF placed = w.kit().unitRect(spot);
    QVERIFY2(qAbs(placed.x() - units.x()) < 1e-9 && qAbs(placed.y() - units.y()) < 1e-9
                 && qAbs(placed.width() - units.width()) < 1e-9 && qAbs(placed.height() - units.height()) < 1e-9,
             qPrintable(name));
}

void TestScreenTable::screenRowsNameHotSpotsOfTheirScreen()
{
    int count = 0;
    const HotSpotPlace *table = hotSpotTable(&count);
    // Finds a hot spot's screen by a linear search of the table by name. A name missing from the
    // table gives -1, which can never equal a screen index, so it fails the check below.
    auto screenOf = [&](const char *name) -> int {
        for (int i = 0; i < count; ++i)
            if (QLatin1String(table[i].name) == QLatin1String(name))
                return int(table[i].screen);
        return -1;
    };
    // Each index from 0 to kScreenCount - 1 must have a row whose screen field equals that index.
    for (int n = 0; n < kScreenCount; ++n) {
        const ScreenRow &row = screenRow(Screen(n));
        QCOMPARE(int(row.screen), n);
        QVERIFY(row.picture && *row.picture);
        // The title must have text for both values of the language flag.
        QVERIFY(!Language{false}.text(row.title).isEmpty());
        QVERIFY(!Language{true}.text(row.title).isEmpty());
        // The exit, home, back and forward buttons of a row may be null and are then skipped. Any
        // button that is named must lie on this same screen.
        QList<const char *> buttons = {row.exit, row.home.hotSpot, row.back.hotSpot};
        for (const NavLink &link : row.forward)
            buttons << link.hotSpot;
        for (const char *button : buttons)
            if (button)
                QVERIFY2(screenOf(button) == n, button);
    }
}

void TestScreenTable::panelsAreNamedByTheirTitles_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::addColumn<QString>("dataEntry");
    QTest::addColumn<QString>("terms");

    QTest::newRow("English") << false << "Renal function: patient data" << "Terms of use";
    QTest::newRow("Spanish") << true << QString::fromUtf8("Función renal: datos del paciente")
                             << "Condiciones de uso";
}

void TestScreenTable::panelsAreNamedByTheirTitles()
{
    QFETCH(bool, spanish);
    QFETCH(QString, dataEntry);
    QFETCH(QString, terms);

    TVELNORA &w = start();
    // The Spanish row switches the language through the language switch after the start. The
    // panels' accessible names must follow the switch.
    if (spanish)
        w.languageSwitch().TRADUCE_IMG(false);
    QCOMPARE(w.screen(Screen::PatientData)->accessibleName(), dataEntry);
    QCOMPARE(w.screen(Screen::Terms)->accessibleName(), terms);
}

QTEST_MAIN(TestScreenTable)
#include "test_screentable.moc"
