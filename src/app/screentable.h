#pragma once

#include "app/screenkit.h"

#include <QRectF>

// One invisible button over a screen picture, in panel units, with the shape
// of the button drawn under it and its spoken name in both languages.
struct HotSpotPlace
{
    int screen;
    const char *name;
    QRectF box;
    HitShape shape;
    const char *english;
    const char *spanish;
    bool back; // Escape acts on it
};

// Every hot spot drawn over the screen pictures. Controls that are
// labels, pictures or sliders are made by the subsystem that owns them.
const HotSpotPlace *hotSpotTable(int *count);
