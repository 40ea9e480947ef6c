/*
 * Builds the outline a hot spot answers in. Each factory fills only the fields of its own kind,
 * and path turns them into a QPainterPath on the given box.
 */
#include "app/ui/hitshape.h"

#include "app/ui/screenkitdetail.h"

HitShape HitShape::octagon(double width, double height, double cutX, double cutY)
{
    HitShape shape;
    shape.kind = Octagon;
    shape.size = QSizeF(width, height);
    shape.cut = QSizeF(cutX, cutY);
    return shape;
}

HitShape HitShape::rounded(const QRectF &rect, double radius)
{
    HitShape shape;
    shape.kind = RoundedRect;
    shape.rect = rect;
    shape.radius = radius;
    return shape;
}

QPainterPath HitShape::path(const QRectF &box) const
{
    QPainterPath path;
    switch (kind) {
    case Circle:
        return screenkit_detail::circleIn(box);
    case Octagon: {
        const QPointF c = box.center();
        // The octagon is centred on the box, not fitted to it. For size 40x30 and cut 10x8 on a
        // box centred at (50,50), the top edge runs from x 40 to 60 at y 35.
        const double hw = size.width() / 2, hh = size.height() / 2;
        const double cx = cut.width(), cy = cut.height();
        QPolygonF points;
        points << QPointF(c.x() - hw + cx, c.y() - hh) << QPointF(c.x() + hw - cx, c.y() - hh)
               << QPointF(c.x() + hw, c.y() - hh + cy) << QPointF(c.x() + hw, c.y() + hh - cy)
               << QPointF(c.x() + hw - cx, c.y() + hh) << QPointF(c.x() - hw + cx, c.y() + hh)
               << QPointF(c.x() - hw, c.y() + hh - cy) << QPointF(c.x() - hw, c.y() - hh + cy);
        path.addPolygon(points);
        path.closeSubpath();
        return path;
    }
    case RoundedRect:
        // An empty rect falls back to the whole box.
        path.addRoundedRect(rect.isEmpty() ? box : rect, radius, radius);
        return path;
    }
    return path;
}
