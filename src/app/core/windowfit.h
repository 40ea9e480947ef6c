#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Where the window stands and how large its panels are drawn, worked out from
// the screen alone so that it can be checked without a display. Sizes are in
// the toolkit's device-independent pixels, as the screen's available
// geometry is given.
namespace windowfit {

// The client area the window had when it was fixed, at a scale of 1: the
// window never opens larger than this unless the user has made it so.
inline constexpr int StandardWidth = 500;
inline constexpr int StandardHeight = 860;
// A panel in design units.
inline constexpr double PanelWidth = 305;
inline constexpr double PanelHeight = 559;
// The smallest text any screen draws, in design units: the citations and
// exponents of the formulas, the unit lines, the narrowest fitted values.
inline constexpr double SmallestTextUnits = 7.0;
// No text is drawn smaller than this many pixels, on the display's pixels
// as well as the toolkit's.
inline constexpr double LegiblePixels = 9.0;
// Room left around the panels when they scroll, in pixels.
inline constexpr int ScrollMargin = 4;

// The smallest common scale at which the smallest text is still legible.
double legibleScale(double devicePixelRatio);

// How the panels fill a client area of a given size.
struct PanelFit
{
    double scale = 1.0;
    // The area the panels need: the client area itself where they fit in it;
    // where they scroll, the panels at the legible scale with a margin
    // around them.
    QSize content;
    bool scrolls = false;
};
PanelFit panelFit(const QSize &client, double devicePixelRatio);

struct ScreenArea
{
    QRect available;                // the screen's available geometry
    QMargins frame;                 // the window manager's frame around the client area
    double devicePixelRatio = 1.0;  // display pixels per toolkit pixel
    int scrollBarExtent = 0;        // the width of a scroll bar
    std::optional<QRect> stored;    // the client area the user left on this screen
};

struct Placement
{
    QRect client; // the client area's geometry
    PanelFit panels;
};

// The window's place: the stored one where it still fits the available area
// (moved or shrunk into it where it does not), otherwise the largest client
// area of the standard shape that fits with its frame, centred. Where the
// panels would have to shrink below the legible scale, the window is made
// wide enough for the legible panels and a scroll bar, and they scroll.
Placement placeWindow(const ScreenArea &display);

// The places the window was left at, one for each screen, kept in a small
// text file; the screen most recently used comes first.
struct StoredPlace
{
    QString screenName;
    QRect screenGeometry;
    QRect client;
};
QList<StoredPlace> parsePlaces(const QByteArray &bytes);
QByteArray formatPlaces(const QList<StoredPlace> &places);
// The place stored for a screen of that name and geometry.
std::optional<QRect> findPlace(const QList<StoredPlace> &places, const QString &screenName, const QRect &screenGeometry);
// The places with `place` first, replacing the one of the same screen; at
// most MaxPlaces are kept.
inline constexpr int MaxPlaces = 8;
QList<StoredPlace> withPlace(QList<StoredPlace> places, const StoredPlace &place);

} // namespace windowfit
