#pragma once

#include "app/ui/clickablewidget.h"

#include <QColor>

class ScreenKit;

// A circle, rectangle or octagon shape with fill and outline. Rings are
// circles with no fill and a coloured outline; the outline width is in panel
// units.
class Shape : public ClickableWidget
{
    Q_OBJECT
public:
    enum Kind { Circle, Rectangle, Octagon };
    Shape(Kind kind, QWidget *parent = nullptr);

    void setFill(const QColor &color);     // invalid colour: no fill
    QColor fill() const { return m_fill; }
    void setOutline(const QColor &color, double width); // width 0: none
    QColor outlineColor() const { return m_outline; }
    void setKit(const ScreenKit *kit) { m_kit = kit; }
    // How far an octagon's corners are cut, as fractions of its width and height.
    void setCorners(double fractionX, double fractionY);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_fill;
    QColor m_outline;
    double m_outlineWidth = 0;
    double m_cornerX = 0.25;
    double m_cornerY = 0.25;
    const ScreenKit *m_kit = nullptr;
};
