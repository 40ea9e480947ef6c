#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

// Where a hot spot answers, in panel units: the shape of the button drawn
// under it. A round button answers in the circle of diameter min(w, h)
// centred in its box; an octagon button in its octagon, centred on the box;
// a wide button in its rounded rectangle.
struct HitShape
{
    enum Kind { Circle, Octagon, RoundedRect };
    Kind kind = Circle;
    QSizeF size;       // octagon: width and height
    QSizeF cut;        // octagon: the corner cuts
    QRectF rect;       // rounded rectangle, in panel units
    double radius = 0; // rounded rectangle: corner radius

    static HitShape circle() { return {}; }
    static HitShape octagon(double width, double height, double cutX, double cutY);
    static HitShape rounded(const QRectF &rect, double radius);
    // The outline in panel units for a hot spot placed on box.
    QPainterPath path(const QRectF &box) const;
};
