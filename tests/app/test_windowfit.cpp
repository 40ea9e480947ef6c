// The window on the screen: the size and place chosen from the screen's
// available area (a table of screens, frames and scale settings worked out by
// hand), the legible smallest text and the scrolling below it, the places
// kept per screen, and the window itself on the screen CTest gives it (the
// test runs on a desktop, two laptops, a small netbook and a monitor at
// twice the scale).

#include "windowtest.h"

#include "app/core/safefile.h"
#include "app/core/windowfit.h"
#include "app/ui/screentable.h"
#include "renal/ui/renalcalculator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cmath>

using windowfit::ScreenArea;
using windowfit::StoredPlace;

namespace {

constexpr double Legible = 9.0 / 7.0; // 9 px over the smallest text's 7 units

// A data folder that outlives its windows: files are placed before a window
// starts, and a second window starts where the first left off.
struct OwnWindow
{
    DataFolder data;
    FakePlatform platform;
    std::unique_ptr<TVELNORA> window;

    TVELNORA &open()
    {
        window.reset();
        data.write(QStringLiteral("Velnora.LIC"), "15/12/2026 10:30 - [349-501750] LICENSE ACCEPTED.");
        window = std::make_unique<TVELNORA>(platform);
        window->show();
        QCoreApplication::sendPostedEvents();
        window->timer1()->stop();
        return *window;
    }
};

// Where the part of a hot spot of the table that its panel shows (the panel
// clips what reaches past its 305 x 559) lands in a client area at a scale,
// the panel centred in the area (independent of the window's own arithmetic).
QRectF hotSpotOnScreen(const QRectF &box, const QRectF &area, double scale)
{
    const QPointF panel(area.x() + (area.width() - 305 * scale) / 2, area.y() + (area.height() - 559 * scale) / 2);
    const QRectF shown = box.intersected(QRectF(0, 0, 305, 559));
    return QRectF(panel + shown.topLeft() * scale, shown.size() * scale);
}

} // namespace

class TestWindowFit : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void legibleScale_data();
    void legibleScale();
    void placement_data();
    void placement();
    void smallestTextOfTheArtwork();
    void storedPlaces_data();
    void storedPlaces();
    void placesKeepOtherScreens();

    void windowFitsItsScreen();
    void everyHotSpotCanBeReached();
    void noTextUnderNinePixels_data();
    void noTextUnderNinePixels();
    void resizingKeepsThePanelsCentredAndLegible();
    void windowComesBackWhereItWasLeft();
    void unreadablePlacesFileIsNotReplaced();
};

void TestWindowFit::legibleScale_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    QTest::newRow("ordinary screen") << 1.0 << 9.0 / 7;
    // Twice as many display pixels: 9 toolkit pixels are 18 on the display.
    QTest::newRow("scale factor 2") << 2.0 << 9.0 / 7;
    QTest::newRow("125 % text") << 1.25 << 9.0 / 7;
    // Half as many: 9 display pixels take 18 toolkit pixels.
    QTest::newRow("scale factor 0.5") << 0.5 << 18.0 / 7;
}

void TestWindowFit::legibleScale()
{
    QFETCH(double, ratio);
    QFETCH(double, scale);
    QCOMPARE(windowfit::legibleScale(ratio), scale);
}

void TestWindowFit::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("stored"); // null: none
    QTest::addColumn<QRect>("client");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("scrolls");
    const QRect none;
    const QMargins bare;
    const QMargins titled(4, 37, 4, 4); // a title bar and thin borders
    // Scales: the 0.05 steps of the common scale until the centred panel is
    // within 4 px of an edge, two steps back; the legible scale is 9/7.

    // 1916 x 1196 free: the standard 500 x 860, centred with its 2 px frame.
    // 500 x 860 reaches the top margin at 1.55: 1.45.
    QTest::newRow("desktop") << QRect(0, 0, 1920, 1200) << QMargins(2, 2, 2, 2) << 1.0 << none
                             << QRect(710, 170, 500, 860) << 1.45 << false;
    // Height-bound: 768 high, 768 x 500 / 860 = 446 wide, centred at x 460.
    // 446 x 768 reaches the top margin at 1.40: 1.30, legible.
    QTest::newRow("1366x768 bare") << QRect(0, 0, 1366, 768) << bare << 1.0 << none << QRect(460, 0, 446, 768)
                                   << 1.30 << false;
    // A 32 px panel above and a frame: 1358 x 695 free, 404 x 695 gives 1.15
    // (top margin at 1.25), under 9/7. The legible panels take
    // ceil(305 x 9/7) + 8 = 401 by ceil(559 x 9/7) + 8 = 727: the window is
    // 695 high and 401 + 14 (scroll bar) = 415 wide; its 423 x 736 frame
    // stands at x (1366 - 423) / 2 = 471, y 32.
    QTest::newRow("1366x768 with panel and frame")
        << QRect(0, 32, 1366, 736) << titled << 1.0 << none << QRect(475, 69, 415, 695) << Legible << true;
    // 1280x800 with a frame: 1272 x 759 free, 441 x 759 gives 1.25 (top
    // margin at 1.35), under 9/7. The legible panels' 401 x 727 fit: the
    // window takes just that, no scroll bar showing; its 409 x 768 frame
    // stands at x (1280 - 409) / 2 = 435, y 16.
    QTest::newRow("1280x800 with frame") << QRect(0, 0, 1280, 800) << titled << 1.0 << none
                                         << QRect(439, 53, 401, 727) << Legible << true;
    // 1280x800 bare: 465 x 800 reaches the top margin at 1.45: 1.35.
    QTest::newRow("1280x800 bare") << QRect(0, 0, 1280, 800) << bare << 1.0 << none << QRect(407, 0, 465, 800)
                                   << 1.35 << false;
    // 1024x600: 348 x 600 gives 1.00; 415 x 600 scrolls at 9/7.
    QTest::newRow("1024x600") << QRect(0, 0, 1024, 600) << bare << 1.0 << none << QRect(304, 0, 415, 600)
                              << Legible << true;
    // 2560x1440 at scale 2 is 1280 x 720 toolkit pixels: 418 x 720 gives 1.20
    // (top margin at 1.30), under 9/7: 415 x 720 and scrolls.
    QTest::newRow("2560x1440 at scale 2") << QRect(0, 0, 1280, 720) << bare << 2.0 << none
                                          << QRect(432, 0, 415, 720) << Legible << true;
    // 1280x1024 with 125 % text is 1024 x 819: 476 x 819 reaches the top
    // margin at 1.50: 1.40.
    QTest::newRow("1280x1024 at 125 %") << QRect(0, 0, 1024, 819) << bare << 1.25 << none
                                        << QRect(274, 0, 476, 819) << 1.40 << false;
    // A second screen right of the first: centred on it.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << bare << 1.0 << none
                                   << QRect(2310, 82, 500, 860) << 1.45 << false;
    // The user's own place, which fits: kept. 700 x 900 reaches the top
    // margin at 1.60: 1.50.
    QTest::newRow("stored place") << QRect(0, 0, 1920, 1200) << QMargins(2, 2, 2, 2) << 1.0
                                  << QRect(100, 100, 700, 900) << QRect(100, 100, 700, 900) << 1.50 << false;
    // A place left on a larger screen: shrunk to 727 high (768 - 41), its
    // 808 x 768 frame moved left to x 558 and up to 0. 800 x 727 gives 1.20
    // (top margin at 1.30), under 9/7: the legible 401 x 727 just fit.
    QTest::newRow("stored place too large") << QRect(0, 0, 1366, 768) << titled << 1.0 << QRect(900, 500, 800, 900)
                                            << QRect(562, 37, 800, 727) << Legible << true;
    // A place left off the screen's left and top edges: moved back in.
    QTest::newRow("stored place off the edge") << QRect(0, 0, 1920, 1200) << titled << 1.0
                                               << QRect(-300, -50, 500, 860) << QRect(4, 37, 500, 860) << 1.45
                                               << false;
    // A window made tiny keeps 200 x 200, where the panels scroll.
    QTest::newRow("stored tiny place") << QRect(0, 0, 1920, 1200) << bare << 1.0 << QRect(10, 10, 50, 50)
                                       << QRect(10, 10, 200, 200) << Legible << true;
}

void TestWindowFit::placement()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(double, ratio);
    QFETCH(QRect, stored);
    QFETCH(QRect, client);
    QFETCH(double, scale);
    QFETCH(bool, scrolls);

    ScreenArea display;
    display.available = available;
    display.frame = frame;
    display.devicePixelRatio = ratio;
    display.scrollBarExtent = 14;
    if (!stored.isNull())
        display.stored = stored;
    const windowfit::Placement place = windowfit::placeWindow(display);
    QCOMPARE(place.client, client);
    QVERIFY2(std::abs(place.panels.scale - scale) < 1e-5, qPrintable(QString::number(place.panels.scale)));
    QCOMPARE(place.panels.scrolls, scrolls);

    // The frame is on the screen, the smallest text legible.
    QVERIFY(available.contains(place.client.marginsAdded(frame)));
    QVERIFY(place.panels.scale * windowfit::SmallestTextUnits >= 9.0 - 1e-9);
    QVERIFY(place.panels.scale * windowfit::SmallestTextUnits * ratio >= 9.0 - 1e-9);
    if (!display.stored)
        QVERIFY(place.client.width() <= 500 && place.client.height() <= 860);

    // Every hot spot on the screen: in the client area where the panels are
    // shown whole, in the scrolled area (with room for the vertical bar)
    // where they scroll.
    QRectF area = place.client;
    if (scrolls) {
        QVERIFY(place.panels.content.width() >= std::ceil(305 * scale));
        QVERIFY(place.panels.content.height() >= std::ceil(559 * scale));
        // No sideways scrolling, with room for the vertical bar where it shows.
        const int bar = place.client.height() < place.panels.content.height() ? 14 : 0;
        if (display.stored == std::nullopt && available.width() >= 600)
            QVERIFY(place.client.width() - bar >= place.panels.content.width());
        area = QRectF(place.client.topLeft(), place.panels.content);
    }
    int count = 0;
    const HotSpotPlace *table = hotSpotTable(&count);
    for (int i = 0; i < count; ++i) {
        if (table[i].placedOn)
            continue; // on a control, inside its screen's panel
        const QRectF spot = hotSpotOnScreen(table[i].box, area, place.panels.scale);
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(spot), table[i].name);
        if (!scrolls)
            QVERIFY2(QRectF(available).adjusted(-0.5, -0.5, 0.5, 0.5).contains(spot), table[i].name);
    }
}

void TestWindowFit::smallestTextOfTheArtwork()
{
    // Every size of text in the screen pictures, both languages and the
    // overlays, read from the pictures themselves.
    double smallest = 1e9;
    int texts = 0;
    const QRegularExpression size(QStringLiteral("font-size=\"([0-9.]+)\""));
    QDirIterator pictures(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        QFile file(pictures.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto match = size.globalMatch(QString::fromUtf8(file.readAll()));
        while (match.hasNext()) {
            smallest = std::min(smallest, match.next().captured(1).toDouble());
            ++texts;
        }
    }
    QVERIFY2(texts > 500, qPrintable(QString::number(texts))); // all the pictures were read
    QCOMPARE(smallest, windowfit::SmallestTextUnits);
}

void TestWindowFit::storedPlaces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QRect>("firstClient");
    QTest::newRow("empty") << QByteArray() << 0 << QRect();
    QTest::newRow("one") << QByteArray("HDMI-1\t0 0 1920 1080\t100 120 500 860\n") << 1 << QRect(100, 120, 500, 860);
    QTest::newRow("comment, CRLF, no last newline")
        << QByteArray("# places\r\neDP-1\t0 0 1366 768\t10 20 400 700\r\nHDMI-1\t1366 0 1920 1080\t1500 50 500 860")
        << 2 << QRect(10, 20, 400, 700);
    QTest::newRow("damaged lines left out")
        << QByteArray("garbage\nX\t0 0 10\t1 1 1 1\nY\t0 0 100 100\t1 1 0 5\nZ\ta b c d\t1 1 1 1\n"
                      "eDP-1\t0 0 1366 768\t10 20 400 700\n")
        << 1 << QRect(10, 20, 400, 700);
    QByteArray many;
    for (int i = 0; i < 12; ++i)
        many += QStringLiteral("S%1\t0 0 800 600\t%1 0 300 300\n").arg(i).toUtf8();
    QTest::newRow("at most eight") << many << 8 << QRect(0, 0, 300, 300);
}

void TestWindowFit::storedPlaces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QRect, firstClient);
    const QList<StoredPlace> places = windowfit::parsePlaces(bytes);
    QCOMPARE(places.size(), count);
    if (count) {
        QCOMPARE(places.first().client, firstClient);
        // What is written is read back the same.
        const QList<StoredPlace> again = windowfit::parsePlaces(windowfit::formatPlaces(places));
        QCOMPARE(again.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(again[i].screenName, places[i].screenName);
            QCOMPARE(again[i].screenGeometry, places[i].screenGeometry);
            QCOMPARE(again[i].client, places[i].client);
        }
    }
}

void TestWindowFit::placesKeepOtherScreens()
{
    QList<StoredPlace> places = {{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768), QRect(10, 20, 400, 700)},
                                 {QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080), QRect(1500, 50, 500, 860)}};
    // Same name, other geometry (another monitor on the same port): its own place.
    QCOMPARE(windowfit::findPlace(places, QStringLiteral("HDMI-1"), QRect(1366, 0, 2560, 1440)), std::nullopt);
    QCOMPARE(windowfit::findPlace(places, QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080)),
             std::optional<QRect>(QRect(1500, 50, 500, 860)));
    // A new place of the second screen replaces its old one and comes first.
    places = windowfit::withPlace(places, {QStringLiteral("HDMI-1"), QRect(1366, 0, 1920, 1080), QRect(1400, 0, 600, 900)});
    QCOMPARE(places.size(), 2);
    QCOMPARE(places[0].screenName, QStringLiteral("HDMI-1"));
    QCOMPARE(places[0].client, QRect(1400, 0, 600, 900));
    QCOMPARE(places[1].client, QRect(10, 20, 400, 700));
}

void TestWindowFit::windowFitsItsScreen()
{
    TVELNORA &w = start();
    const QScreen *screen = w.QWidget::screen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    QVERIFY2(available.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1 on %2").arg(QVariant(w.frameGeometry()).toString(),
                                                       QVariant(available).toString())));
    QVERIFY(w.width() <= 500 && w.height() <= 860);
    // The smallest text stays legible, on the toolkit's and the display's pixels.
    QVERIFY(w.kit().scale() * 7 >= 9 - 1e-9);
    QVERIFY(w.kit().scale() * 7 * screen->devicePixelRatio() >= 9 - 1e-9);
    // Where the standard size fits with the frame, the window has it.
    const QMargins frame(w.geometry().left() - w.frameGeometry().left(), w.geometry().top() - w.frameGeometry().top(),
                         w.frameGeometry().right() - w.geometry().right(),
                         w.frameGeometry().bottom() - w.geometry().bottom());
    if (available.width() >= 500 + frame.left() + frame.right() && available.height() >= 860 + frame.top() + frame.bottom())
        QCOMPARE(w.size(), QSize(500, 860));
    else
        QVERIFY(w.width() == available.width() - frame.left() - frame.right()
                || w.height() == available.height() - frame.top() - frame.bottom());
    // Scroll bars only where the legible panels do not fit.
    const bool scrolls = w.scroller()->verticalScrollBar()->isVisible();
    QCOMPARE(scrolls, std::ceil(559 * w.kit().scale()) > w.height());
}

void TestWindowFit::everyHotSpotCanBeReached()
{
    TVELNORA &w = start();
    const QRect screenArea = w.QWidget::screen()->geometry();
    QWidget *viewport = w.scroller()->viewport();
    int checked = 0;
    for (int n = 0; n < kScreenCount; ++n) {
        w.Pantalla(n);
        QWidget *panel = w.screen(n);
        for (HotSpot *spot : panel->findChildren<HotSpot *>()) {
            if (!spot->isVisibleTo(panel))
                continue; // on a control not shown now (the map's close button)
            // Scrolled into view where the panels scroll, as Tab does.
            w.scroller()->ensureWidgetVisible(spot, 0, 0);
            // The part its panel shows (a few reach past the panel's edge).
            const QRect shownPart = spot->geometry().intersected(panel->rect());
            const QRect onScreen(panel->mapToGlobal(shownPart.topLeft()), shownPart.size());
            const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
            QVERIFY2(shown.contains(onScreen), qPrintable(spot->objectName()));
            QVERIFY2(screenArea.contains(onScreen), qPrintable(spot->objectName()));
            ++checked;
        }
    }
    QVERIFY(checked > 100);
}

void TestWindowFit::noTextUnderNinePixels_data()
{
    QTest::addColumn<bool>("spanish");
    QTest::newRow("English") << false;
    QTest::newRow("Spanish") << true;
}

void TestWindowFit::noTextUnderNinePixels()
{
    QFETCH(bool, spanish);
    // An administrator's lock adds the smallest fitted label of all.
    OwnWindow own;
    const QString system = own.data.systemConfigPath();
    QVERIFY(QDir().mkpath(QDir(system).filePath(QStringLiteral("velnora"))));
    QFile lock(QDir(system).filePath(QStringLiteral("velnora/Velnora.ini")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("[locked]\nkeys=renal\n\n[renal]\nequation=2021\n");
    lock.close();
    TVELNORA &w = own.open();
    if (spanish) {
        w.Pantalla(Screen::About);
        clickControl(w, QStringLiteral("Circle107"));
        QVERIFY(w.language().EnEspanol);
    }
    // The smallest picture text drawn at this scale.
    QVERIFY(w.kit().scale() * windowfit::SmallestTextUnits >= 9 - 1e-9);
    int labels = 0;
    for (int n = 0; n < kScreenCount; ++n) {
        w.Pantalla(n);
        for (TextLabel *label : w.screen(n)->findChildren<TextLabel *>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            QVERIFY2(label->fittedPixelSize() >= 9,
                     qPrintable(QStringLiteral("%1: %2 px").arg(label->objectName()).arg(label->fittedPixelSize())));
            ++labels;
        }
    }
    QVERIFY(labels > 20);
    auto *locked = w.control<TextLabel>(QStringLiteral("EcuacionFijada"));
    QVERIFY(locked->fittedTextWidth() <= locked->fitWidthPixels() + 0.5);
}

void TestWindowFit::resizingKeepsThePanelsCentredAndLegible()
{
    TVELNORA &w = start();
    w.Pantalla(Screen::PatientData);
    // Larger than the standard size: 700 x 1000 reaches the top margin at
    // 1.80, so 1.70; the panels are centred with margins around them.
    w.resize(700, 1000);
    QTRY_VERIFY2(std::abs(w.kit().scale() - 1.70) < 1e-5, qPrintable(QString::number(w.kit().scale())));
    QTRY_VERIFY(!w.scroller()->verticalScrollBar()->isVisible());
    QWidget *panel = w.screen(Screen::PatientData);
    QCOMPARE(panel->size(), QSize(std::lround(305 * w.kit().scale()), std::lround(559 * w.kit().scale())));
    QPoint centre = panel->mapTo(&w, panel->rect().center());
    QVERIFY(std::abs(centre.x() - 350) <= 1 && std::abs(centre.y() - 500) <= 1);

    // Too short for the legible panels: they keep 9/7 and scroll up and
    // down; 430 - 14 leaves room for their 401 width.
    w.resize(430, 500);
    QTRY_VERIFY(w.scroller()->verticalScrollBar()->isVisible());
    QCOMPARE(w.kit().scale(), 9.0 / 7);
    QVERIFY(!w.scroller()->horizontalScrollBar()->isVisible());
    QCOMPARE(w.scroller()->verticalScrollBar()->maximum(), 727 - 500);
    centre = panel->mapTo(w.scroller()->widget(), panel->rect().center());
    QVERIFY(std::abs(centre.x() - (430 - w.scroller()->verticalScrollBar()->width()) / 2) <= 1);
    QVERIFY(std::abs(centre.y() - 727 / 2) <= 1);
    // Narrower still: sideways too.
    w.resize(300, 500);
    QTRY_VERIFY(w.scroller()->horizontalScrollBar()->isVisible());
    QCOMPARE(w.kit().scale(), 9.0 / 7);
}

void TestWindowFit::windowComesBackWhereItWasLeft()
{
    OwnWindow own;
    TVELNORA &first = own.open();
    QVERIFY(!own.data.exists(QStringLiteral("Velnora.WIN"))); // the program's own place is not stored
    const QRect available = first.QWidget::screen()->availableGeometry();
    const QRect chosen(available.x() + 20, available.y() + 30, 420, 600);
    first.setGeometry(chosen); // as the user drags the window
    QTRY_VERIFY(own.data.exists(QStringLiteral("Velnora.WIN")));
    const QRect left = first.geometry();

    TVELNORA &second = own.open();
    QCOMPARE(second.geometry(), left);
    const QList<StoredPlace> places = windowfit::parsePlaces(own.data.read(QStringLiteral("Velnora.WIN")));
    QCOMPARE(places.size(), 1);
    QCOMPARE(places[0].screenName, second.QWidget::screen()->name());
    QCOMPARE(places[0].screenGeometry, second.QWidget::screen()->geometry());
}

void TestWindowFit::unreadablePlacesFileIsNotReplaced()
{
    // A folder where the file belongs cannot be read whole: left as it is,
    // and the window opens at its own place.
    OwnWindow own;
    QVERIFY(QDir(own.data.programPath()).mkdir(QStringLiteral("Velnora.WIN")));
    TVELNORA &w = own.open();
    QVERIFY(w.QWidget::screen()->availableGeometry().contains(w.frameGeometry()));
    w.resize(w.width() - 30, w.height() - 30);
    w.storePlace();
    QVERIFY(QFileInfo(own.data.file(QStringLiteral("Velnora.WIN"))).isDir());
    // A file too large to be a list of places is not replaced either.
    QVERIFY(QDir(own.data.programPath()).rmdir(QStringLiteral("Velnora.WIN")));
    const QByteArray large(300 * 1024, 'x');
    own.data.write(QStringLiteral("Velnora.WIN"), large);
    w.resize(w.width() - 10, w.height() - 10);
    w.storePlace();
    QCOMPARE(own.data.read(QStringLiteral("Velnora.WIN")), large);
}

QTEST_MAIN(TestWindowFit)
#include "test_windowfit.moc"
