/*
 * Declares a helper that holds a ScreenKit reference and the panel that every control it makes is
 * parented to. Each factory call creates one control, names it and places it in panel units.
 */
#pragma once

#include "app/ui/hitshape.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class HotSpot;
class ScreenKit;
class Shape;
class SvgPicture;
class TextLabel;

// Factory helpers: each control gets its objectName and its place in units.
class ScreenBuilder
{
public:
    // The builder keeps only a reference to the kit, so the kit must outlive it. Controls are
    // parented to the panel, so their lifetime follows the panel, not the builder.
    ScreenBuilder(ScreenKit &kit, QWidget *panel) : m_kit(kit), m_panel(panel) {}

    HotSpot *hotSpot(const QString &name, const QRectF &units, const HitShape &shape = HitShape::circle());
    SvgPicture *picture(const QString &name, const QRectF &units, const QString &source);
    TextLabel *label(const QString &name, const QRectF &units, const QString &family, double size,
                     const QColor &color, Qt::Alignment alignment, const QString &text = {});
    Shape *ring(const QString &name, const QRectF &units, const QColor &color, double width);
    Shape *rectangle(const QString &name, const QRectF &units, const QColor &fill);
    Shape *circle(const QString &name, const QRectF &units, const QColor &fill, const QColor &outline,
                  double width);

    // The panel that every created control is parented to.
    QWidget *panel() const { return m_panel; }
    ScreenKit &kit() const { return m_kit; }

private:
    ScreenKit &m_kit;
    QWidget *m_panel;
};
