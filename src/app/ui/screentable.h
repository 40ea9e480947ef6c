#pragma once

#include "app/ui/hitshape.h"
#include "app/core/screen.h"
#include "app/core/texts.h"

#include <QRectF>

// The subsystem that owns a screen: builds its controls and keeps its
// handlers.
enum class Subsystem { Shell, Renal, Organs, Guides, Genetics };

// How a navigation button takes the user to its target.
enum class Nav {
    Show,      // the window shows the target
    GuideHome, // the window shows the main menu and forgets the follow-up page
    Handler,   // a handler of the owner shows it, with more to do
};

// A button that leads to another screen; no button where hotSpot is null.
struct NavLink
{
    const char *hotSpot;
    Screen target;
    Nav how;
};

// Everything about one screen: its picture control (and whether the picture
// has a Spanish twin), its title in the table of texts (the panel's
// accessible name), the subsystem that owns it, its exit button and its
// navigation.
struct ScreenRow
{
    Screen screen;
    const char *picture;
    bool hasSpanish;
    TextId title;
    Subsystem owner;
    const char *exit; // null where the screen has none
    NavLink home;
    NavLink back;
    NavLink forward[6];
};

// The row of a screen.
const ScreenRow &screenRow(Screen screen);

// One invisible button over a screen picture, in panel units (or in the
// units of the control it is placed on), with the shape of the button drawn
// under it and its spoken name in the table of texts.
struct HotSpotPlace
{
    Screen screen;
    const char *name;
    QRectF box;
    HitShape shape;
    TextId spoken;
    bool back; // Escape acts on it
    // Null: the window places it on its screen's panel with the others.
    // Otherwise the object name of the control its owner places it on when
    // it builds that control (Host::placeHotSpot).
    const char *placedOn = nullptr;
};

// Every hot spot drawn over the screen pictures. Controls that are
// labels, pictures or sliders are made by the subsystem that owns them.
const HotSpotPlace *hotSpotTable(int *count);
// The row of the hot spot with this name; null when there is none.
const HotSpotPlace *findHotSpotPlace(const QString &name);
