#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QSvgRenderer;

// Places controls in panel units (a panel is 305 x 559) and converts them to
// pixels with the one common scale, geometry and font sizes alike. No other
// code multiplies by the scale.
class ScreenKit
{
public:
    double scale() const { return m_scale; }
    // Sets the common scale and re-applies it to every placed control.
    void setScale(double scale);

    void place(QWidget *widget, const QRectF &units);
    QRectF unitRect(const QWidget *widget) const;
    void setUnitHeight(QWidget *widget, double height);
    // Font size in design units (pixels at scale 1).
    void setFontSize(QWidget *widget, double size);
    double fontSize(const QWidget *widget) const;

    int toPixels(double units) const;
    QRect toPixels(const QRectF &units) const;

private:
    void apply(QWidget *widget) const;

    double m_scale = 1.0;
    QList<QPointer<QWidget>> m_placed;
};

// Turns a press and a release inside a widget into a click. A widget that is
// not clickable lets every click through to the hot spots below it.
class ClickTracker
{
public:
    void setClickable(QWidget *widget, bool clickable);
    void press(const QMouseEvent *event);
    // True when this release completes a click inside the widget.
    bool release(const QMouseEvent *event, const QWidget *widget);

private:
    bool m_pressed = false;
};

// An invisible round button: only the circle of diameter min(w, h) centred
// in its box takes clicks; a click outside it falls through to what lies below.
class HotSpot : public QWidget
{
    Q_OBJECT
public:
    explicit HotSpot(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A drawn control (picture or shape) that may act as a button: its whole
// box is then live. One that is not a button lets clicks through.
class ClickableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClickableWidget(QWidget *parent = nullptr);
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ClickTracker m_click;
};

// A picture drawn from an SVG, rendered at the device pixel size. It may have
// a Spanish twin, shown while the interface is in Spanish. Its whole box is
// clickable where it serves as a button.
class SvgPicture : public ClickableWidget
{
    Q_OBJECT
public:
    explicit SvgPicture(const QString &source, QWidget *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    // The pair of sources; setSpanish() shows one or the other.
    void setSources(const QString &english, const QString &spanish);
    void setSpanish(bool spanish);
    QString spanishSource() const { return m_spanish; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    QString m_english;
    QString m_spanish;
};

// A label that shows plain text only and may act as a button.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);
    void setTextColor(const QColor &color);
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ClickTracker m_click;
};

// A circle or rectangle shape with fill and outline. Rings are circles with
// no fill and a coloured outline; the outline width is in panel units.
class Shape : public ClickableWidget
{
    Q_OBJECT
public:
    enum Kind { Circle, Rectangle };
    Shape(Kind kind, QWidget *parent = nullptr);

    void setFill(const QColor &color);     // invalid colour: no fill
    QColor fill() const { return m_fill; }
    void setOutline(const QColor &color, double width); // width 0: none
    QColor outlineColor() const { return m_outline; }
    void setKit(const ScreenKit *kit) { m_kit = kit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_fill;
    QColor m_outline;
    double m_outlineWidth = 0;
    const ScreenKit *m_kit = nullptr;
};

// Dark blue for text and outlines, crimson for highlights: the program's palette.
namespace Palette {
inline QColor darkBlue() { return QColor(0x1B, 0x2F, 0x5E); }
inline QColor crimson() { return QColor(0xDC, 0x14, 0x3C); }
inline QColor brown() { return QColor(0xA5, 0x2A, 0x2A); }
inline QColor argb(quint32 value) { return QColor::fromRgba(value); }
} // namespace Palette

// Factory helpers: each control gets its objectName and its place in units.
class ScreenBuilder
{
public:
    ScreenBuilder(ScreenKit &kit, QWidget *panel) : m_kit(kit), m_panel(panel) {}

    HotSpot *hotSpot(const QString &name, const QRectF &units);
    SvgPicture *picture(const QString &name, const QRectF &units, const QString &source);
    TextLabel *label(const QString &name, const QRectF &units, const QString &family, double size,
                     const QColor &color, Qt::Alignment alignment, const QString &text = {});
    Shape *ring(const QString &name, const QRectF &units, const QColor &color, double width);
    Shape *rectangle(const QString &name, const QRectF &units, const QColor &fill);
    Shape *circle(const QString &name, const QRectF &units, const QColor &fill, const QColor &outline,
                  double width);

    QWidget *panel() const { return m_panel; }
    ScreenKit &kit() const { return m_kit; }

private:
    ScreenKit &m_kit;
    QWidget *m_panel;
};
