/*
 * Draws a circle, rectangle or octagon filling the whole widget, with a fill and outline that the
 * setters change and then repaint. The outline width is multiplied by the kit's scale when a kit
 * is set, and by 1 otherwise. The shape's box is inset by half that scaled width, and the focus is
 * painted over the shape last.
 */
#include "app/ui/shape.h"

#include "app/ui/screenkit.h"

#include <QPainter>

Shape::Shape(Kind kind, QWidget *parent) : ClickableWidget(parent), m_kind(kind)
{
}

void Shape::setFill(const QColor &color)
{
    m_fill = color;
    update();
}

void Shape::setOutline(const QColor &color, double width)
{
    m_outline = color;
    m_outlineWidth = width;
    update();
}

void Shape::setCorners(double fractionX, double fractionY)
{
    m_cornerX = fractionX;
    m_cornerY = fractionY;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = m_kit ? m_kit->scale() : 1.0;
    const double pen = m_outlineWidth * scale;
    // A width of 0 gives no pen, but the box below is inset by half the scaled width whatever the
    // colour.
    if (m_outline.isValid() && pen > 0)
        painter.setPen(QPen(m_outline, pen));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    // For example, width 2 at scale 1.5 gives a pen of 3 and a 1.5 inset per side, so the centred
    // stroke stays within the widget.
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    if (m_kind == Circle) {
        painter.drawEllipse(box);
    } else if (m_kind == Octagon) {
        // With a 100-wide box and the default 0.25, 25 is cut from each end of the top and bottom
        // edges; the points run clockwise from the top-left.
        const double dx = box.width() * m_cornerX;
        const double dy = box.height() * m_cornerY;
        const QPointF corners[8] = {
            {box.left() + dx, box.top()},     {box.right() - dx, box.top()},    {box.right(), box.top() + dy},
            {box.right(), box.bottom() - dy}, {box.right() - dx, box.bottom()}, {box.left() + dx, box.bottom()},
            {box.left(), box.bottom() - dy},  {box.left(), box.top() + dy},
        };
        painter.drawPolygon(corners, 8);
    } else {
        painter.drawRect(box);
    }
    // This painter is ended before paintFocus draws over the shape.
    painter.end();
    paintFocus();
}
