#pragma once

#include <QRectF>

// One invisible round button of a screen picture, in panel units.
struct HotSpotPlace
{
    int screen;
    const char *name;
    QRectF box;
};

// Every round hot spot drawn over the screen pictures. Controls that are
// labels, pictures or sliders are made by the subsystem that owns them.
const HotSpotPlace *hotSpotTable(int *count);
