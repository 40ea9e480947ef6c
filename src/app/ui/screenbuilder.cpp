/*
 * Creates each kind of screen control as a child of the builder's panel, gives it its objectName
 * and hands its box in panel units to the shared ScreenKit. The kit turns those units into pixels
 * now and again on every later scale change. Labels and shapes also get a pointer to the kit. A
 * ring is an outlined circle with no fill that starts hidden.
 */
#include "app/ui/screenbuilder.h"

#include "app/ui/hotspot.h"
#include "app/ui/screenkit.h"
#include "app/ui/shape.h"
#include "app/ui/svgpicture.h"
#include "app/ui/textlabel.h"

HotSpot *ScreenBuilder::hotSpot(const QString &name, const QRectF &units, const HitShape &shape)
{
    auto *spot = new HotSpot(m_panel);
    spot->setObjectName(name);
    // The widget covers the box and the drawn shape (an octagon may reach
    // past the box); only the shape answers.
    const QPainterPath path = shape.path(units);
    const QRectF area = units.united(path.boundingRect());
    m_kit.place(spot, area);
    // The path is in panel units. Shifting it by the area's top-left makes it relative to the
    // widget's own corner, and area.size() goes along in the same units.
    spot->setHitShape(path.translated(-area.topLeft()), area.size());
    return spot;
}

SvgPicture *ScreenBuilder::picture(const QString &name, const QRectF &units, const QString &source)
{
    auto *picture = new SvgPicture(source, m_panel);
    picture->setObjectName(name);
    m_kit.place(picture, units);
    return picture;
}

TextLabel *ScreenBuilder::label(const QString &name, const QRectF &units, const QString &family, double size,
                                const QColor &color, Qt::Alignment alignment, const QString &text)
{
    auto *label = new TextLabel(m_panel);
    label->setObjectName(name);
    // The label keeps the kit so that it can work in units after it is made.
    label->setKit(&m_kit);
    QFont font(family);
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setText(text);
    m_kit.place(label, units);
    // The size goes through the kit after place() rather than into the QFont, which carries only
    // the family. That keeps the size in units, so the kit rescales it together with the geometry.
    m_kit.setFontSize(label, size);
    return label;
}

Shape *ScreenBuilder::ring(const QString &name, const QRectF &units, const QColor &color, double width)
{
    // The fill is an invalid QColor(), so only the outline is given. The caller shows the ring
    // when it is needed.
    Shape *shape = circle(name, units, QColor(), color, width);
    shape->hide();
    return shape;
}

Shape *ScreenBuilder::rectangle(const QString &name, const QRectF &units, const QColor &fill)
{
    auto *shape = new Shape(Shape::Rectangle, m_panel);
    shape->setObjectName(name);
    shape->setKit(&m_kit);
    shape->setFill(fill);
    m_kit.place(shape, units);
    return shape;
}

Shape *ScreenBuilder::circle(const QString &name, const QRectF &units, const QColor &fill, const QColor &outline,
                             double width)
{
    auto *shape = new Shape(Shape::Circle, m_panel);
    shape->setObjectName(name);
    shape->setKit(&m_kit);
    shape->setFill(fill);
    shape->setOutline(outline, width);
    m_kit.place(shape, units);
    return shape;
}
