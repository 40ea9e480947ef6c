/*
 * Makes an invisible button whose outline, given in units relative to its box, is scaled to its
 * pixel size. That outline sets the widget mask, so clicks outside it reach the widgets below, and
 * it also tests presses and shapes the focus ring.
 */
#include "app/ui/hotspot.h"

#include "app/ui/keyboarduse.h"
#include "app/ui/screenkitdetail.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

HotSpot::HotSpot(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
}

void HotSpot::setHitShape(const QPainterPath &unitsInBox, const QSizeF &unitsBox)
{
    m_shape = unitsInBox;
    m_box = unitsBox;
    // The mask is rebuilt here and on every resize, because the pixel outline depends on the
    // widget's size.
    setMask(QRegion(pixelShape().toFillPolygon().toPolygon()));
    update();
}

QPainterPath HotSpot::pixelShape() const
{
    // With no shape set, the hot spot answers in the circle inscribed in its rectangle.
    if (m_shape.isEmpty() || m_box.isEmpty())
        return screenkit_detail::circleIn(QRectF(rect()));
    QTransform toPixels;
    // Scales each axis on its own: a 20x10 unit box on a 100x50 pixel widget gives a factor of 5
    // both ways.
    toPixels.scale(width() / m_box.width(), height() / m_box.height());
    return toPixels.map(m_shape);
}

bool HotSpot::answersAt(const QPointF &pos) const
{
    return pixelShape().contains(pos);
}

void HotSpot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setMask(QRegion(pixelShape().toFillPolygon().toPolygon()));
}

void HotSpot::paintEvent(QPaintEvent *)
{
    KeyboardUse::paintRing(this, pixelShape());
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
    if (hasFocus())
        update();
    m_pressed = event->button() == Qt::LeftButton && answersAt(event->position());
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && answersAt(event->position());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

bool HotSpot::event(QEvent *event)
{
    if (KeyboardUse::handle(this, event, true)) {
        emit clicked();
        return true;
    }
    return QWidget::event(event);
}
