/*
 * Works out the window's client rectangle and its panel scale from screen numbers alone, and keeps
 * a short list of where the user left the window on each screen. placeWindow clamps a stored
 * rectangle into the available area, or else centres the largest standard-shaped area that fits.
 * panelFit then decides whether the panels shrink to fit or keep the legible scale and scroll.
 * Places are stored as tab-separated lines, latest first.
 */
#include "app/core/windowfit.h"

#include "app/core/startup.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace windowfit {

namespace {

// A stored window smaller than this is taken to be a mistake of the window
// manager rather than the user's wish.
constexpr int MinimumSide = 200;

// The room left once the frame is taken off, never below 1×1.
QSize shrunk(const QRect &area, const QMargins &frame)
{
    return QSize(std::max(1, area.width() - frame.left() - frame.right()),
                 std::max(1, area.height() - frame.top() - frame.bottom()));
}

// The client area of a frame moved (not resized) so that the frame lies in
// the area wherever it can.
QRect keptInside(const QRect &client, const QMargins &frame, const QRect &area)
{
    const QRect outer = client.marginsAdded(frame);
    // Where the frame is wider than the area, the upper bound is raised to the left edge so the
    // clamp bounds stay ordered. For example, an area from 0 to 1000 with an outer width of 300 at
    // x 900 moves to x 700.
    const int x = std::clamp(outer.x(), area.left(), std::max(area.left(), area.left() + area.width() - outer.width()));
    const int y = std::clamp(outer.y(), area.top(), std::max(area.top(), area.top() + area.height() - outer.height()));
    return QRect(QPoint(x + frame.left(), y + frame.top()), client.size());
}

// A line is unreadable when it does not have four numbers, when any value is beyond a million
// either way, or when a side is not positive.
bool readRect(const QString &field, QRect &rect)
{
    const QStringList parts = field.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok || std::abs(values[i]) > 1000000)
            return false;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return false;
    rect = QRect(values[0], values[1], values[2], values[3]);
    return true;
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool sameScreen(const StoredPlace &place, const QString &name, const QRect &geometry)
{
    return place.screenName == name && place.screenGeometry == geometry;
}

} // namespace

double legibleScale(double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A ratio of zero or below counts as 1. The scale is 9/7 (about 1.29) at ratio 1 or 2, and
    // 18/7 at ratio 0.5.
    return std::max(LegiblePixels, LegiblePixels / ratio) / SmallestTextUnits;
}

PanelFit panelFit(const QSize &client, double devicePixelRatio)
{
    PanelFit fit;
    const double fitted = double(commonScreenScale(QSizeF(client)));
    const double legible = legibleScale(devicePixelRatio);
    if (fitted >= legible) {
        fit.scale = fitted;
        fit.content = client;
        return fit;
    }
    // Shrinking further would make the smallest text illegible: the panels
    // keep the legible scale and the client area shows part of them.
    fit.scale = legible;
    fit.scrolls = true;
    // At 9/7, 305 rounds up to 393 and 559 to 719; adding 4 on each side gives 401 × 727.
    fit.content = QSize(int(std::ceil(PanelWidth * legible)) + 2 * ScrollMargin,
                        int(std::ceil(PanelHeight * legible)) + 2 * ScrollMargin);
    return fit;
}

Placement placeWindow(const ScreenArea &display)
{
    const QRect &area = display.available;
    const QSize largest = shrunk(area, display.frame);
    Placement place;

    if (display.stored && display.stored->isValid()) {
        // The user's own size, no larger than the screen now allows.
        const QSize wanted = display.stored->size().expandedTo(QSize(MinimumSide, MinimumSide)).boundedTo(largest);
        place.client = keptInside(QRect(display.stored->topLeft(), wanted), display.frame, area);
        place.panels = panelFit(place.client.size(), display.devicePixelRatio);
        return place;
    }

    // The standard shape, as large as the screen allows up to its standard size.
    QSize size(StandardWidth, StandardHeight);
    if (largest.height() < size.height() || largest.width() < size.width()) {
        // Whole pixels, rounded down, of whichever side binds.
        if (qint64(largest.height()) * StandardWidth <= qint64(largest.width()) * StandardHeight)
            size = QSize(int(qint64(largest.height()) * StandardWidth / StandardHeight), largest.height());
        else
            size = QSize(largest.width(), int(qint64(largest.width()) * StandardHeight / StandardWidth));
        size = size.expandedTo(QSize(1, 1));
    }
    const PanelFit fit = panelFit(size, display.devicePixelRatio);
    if (fit.scrolls) {
        // Room for the legible panels where the screen has it, and for the
        // scroll bars that show the rest.
        const QSize need = fit.content;
        int height = std::min(largest.height(), need.height());
        // A vertical bar is needed when the screen is shorter than the panels, and it then takes
        // width beside them.
        const bool vertical = height < need.height();
        int width = std::min(largest.width(), need.width() + (vertical ? display.scrollBarExtent : 0));
        // When the width still falls short, a horizontal bar is added and the height grows by its
        // extent. With a vertical bar the height is already at the screen's limit.
        if (width < need.width() + (vertical ? display.scrollBarExtent : 0))
            height = std::min(largest.height(), height + (vertical ? 0 : display.scrollBarExtent));
        size = QSize(width, height);
    }
    const QSize outer = size.grownBy(display.frame);
    // Centred; when the frame is larger than the area, the corner lies before the area's edge.
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    place.client = QRect(corner + QPoint(display.frame.left(), display.frame.top()), size);
    place.panels = panelFit(size, display.devicePixelRatio);
    return place;
}

QList<StoredPlace> parsePlaces(const QByteArray &bytes)
{
    QList<StoredPlace> places;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        StoredPlace place;
        if (fields.size() != 3 || !readRect(fields[1], place.screenGeometry) || !readRect(fields[2], place.client))
            continue; // a line this version cannot read is left out
        place.screenName = fields[0];
        // The latest place comes first, so once the cap is reached the later, older lines are
        // dropped.
        if (places.size() < MaxPlaces)
            places.append(place);
    }
    return places;
}

QByteArray formatPlaces(const QList<StoredPlace> &places)
{
    QString text = QStringLiteral("# Where the window was left on each screen: screen, its geometry, the window's "
                                  "client area (x y width height); the latest first.\n");
    for (const StoredPlace &place : places) {
        QString name = place.screenName;
        // Tabs and line breaks in a name would split its line into the wrong fields.
        name.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
        text += name + QLatin1Char('\t') + rectText(place.screenGeometry) + QLatin1Char('\t') + rectText(place.client)
              + QLatin1Char('\n');
    }
    return text.toUtf8();
}

std::optional<QRect> findPlace(const QList<StoredPlace> &places, const QString &screenName, const QRect &screenGeometry)
{
    for (const StoredPlace &place : places)
        if (sameScreen(place, screenName, screenGeometry))
            return place.client;
    return std::nullopt;
}

QList<StoredPlace> withPlace(QList<StoredPlace> places, const StoredPlace &place)
{
    // Keeps one place per screen: the new place goes in front and the oldest ones beyond MaxPlaces
    // fall off.
    places.removeIf([&](const StoredPlace &old) { return sameScreen(old, place.screenName, place.screenGeometry); });
    places.prepend(place);
    while (places.size() > MaxPlaces)
        places.removeLast();
    return places;
}

} // namespace windowfit
