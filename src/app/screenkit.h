#pragma once

#include <QColor>
#include <QPixmap>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QSvgRenderer;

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

    // What a screen reader says for a control, in both languages. For a value
    // label the name is followed by the shown value and its unit
    // ("Age 35 years"); for other controls the name is all.
    void describe(QWidget *widget, const QString &english, const QString &spanish);
    void describeValue(QWidget *widget, const QString &english, const QString &spanish,
                       const QString &unitEnglish = {}, const QString &unitSpanish = {});
    // Switches every described control to the language.
    void setSpanish(bool spanish);
    bool spanish() const { return m_spanish; }

    // Tab goes through the controls of a screen that take the keyboard in
    // reading order: row by row from the top, left to right in a row.
    // Returns the stops in that order.
    static QList<QWidget *> orderTabs(QWidget *panel);

private:
    void apply(QWidget *widget) const;
    void applyLanguage(QWidget *widget) const;

    double m_scale = 1.0;
    bool m_spanish = false;
    QList<QPointer<QWidget>> m_placed;
};

// Turns a press and a release inside a widget into a click. A widget that is
// not clickable lets every click through to the hot spots below it.
class ClickTracker
{
public:
    void setClickable(QWidget *widget, bool clickable);
    static bool isClickable(const QWidget *widget);
    void press(const QMouseEvent *event);
    // True when this release completes a click inside the widget.
    bool release(const QMouseEvent *event, const QWidget *widget);

private:
    bool m_pressed = false;
};

// Keyboard use of the clickable controls: Enter or Space acts, and the control
// that has the keyboard shows a ring while the keyboard is in use (a mouse
// click hides the rings until the next Tab).
namespace KeyboardUse {
bool activates(const QKeyEvent *event);
// Notes a focus change or a mouse press; true while rings are to be shown.
void noteFocus(Qt::FocusReason reason);
void noteMouse();
bool ringsShown();
// Draws the focus ring along outline (in the widget's pixels), inside it.
void paintRing(QWidget *widget, const QPainterPath &outline);
// The keyboard side of a clickable control, called first from its event():
// notes how the focus came and repaints the ring on a focus change. True when
// the event is Enter or Space on a control that acts; the caller then emits
// clicked() and the event is done.
bool handle(QWidget *widget, QEvent *event, bool acts);
} // namespace KeyboardUse

// An invisible button over a drawn one: only the drawn button's shape takes
// clicks; a click outside it falls through to what lies below. It takes the
// keyboard with Tab, shows a focus ring and acts on Enter or Space.
class HotSpot : public QWidget
{
    Q_OBJECT
public:
    explicit HotSpot(QWidget *parent = nullptr);

    // The shape in units relative to the hot spot's own placed box.
    void setHitShape(const QPainterPath &unitsInBox, const QSizeF &unitsBox);
    bool answersAt(const QPointF &pos) const;
    // Escape on the screen acts on its back button.
    void setBackButton(bool back) { m_back = back; }
    bool isBackButton() const { return m_back; }

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPainterPath pixelShape() const;

    bool m_pressed = false;
    bool m_back = false;
    QPainterPath m_shape; // units, relative to the box
    QSizeF m_box;
};

// A drawn control (picture or shape) that may act as a button: its whole
// box is then live. One that is not a button lets clicks through.
class ClickableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClickableWidget(QWidget *parent = nullptr);
    void setClickable(bool clickable);
    bool isClickable() const;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Subclasses end their painting with this.
    void paintFocus();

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
    ~SvgPicture() override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    // The pair of sources; setSpanish() shows one or the other.
    void setSources(const QString &english, const QString &spanish);
    void setSpanish(bool spanish);
    QString spanishSource() const { return m_spanish; }

    // The picture of a source at a pixel size, drawn once (or read back as
    // an earlier start stored it) and then kept in the application's pixmap
    // cache.
    static QPixmap drawn(const QString &source, const QSize &pixels, qreal dpr);
    // Starts drawing the picture at its present size on another thread, so
    // that its first paint only has to show it.
    void prepareInBackground(bool spanish);
    // Where a drawn picture of source at pixels is kept in the user's cache
    // folder for later starts; empty where there is none.
    static QString storedPath(const QString &source, const QSize &pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString twinSource() const;
    // The control's size in device pixels.
    QSize pixelSize() const;
    // Runs job(source, its stored path, the control's pixel size) on another
    // thread, unless the picture is in the pixmap cache or being prepared;
    // the image it returns is kept for drawn().
    using BackgroundJob = QImage (*)(const QString &source, const QString &stored, const QSize &pixels);
    void inBackground(const QString &source, BackgroundJob job);
    // Draws source at the control's size and stores it for a later paint
    // (of this start or a later one), unless it is stored already.
    void storeForLater(const QString &source);

    QString m_source;
    QString m_english;
    QString m_spanish;
    bool m_twinQueued = false;
    QStringList m_preparing; // cache keys of pictures drawn on other threads
};

// A label that shows plain text only and may act as a button. A value label
// may be fitted to the shape it sits in: its font shrinks until the text is
// no wider than that shape, never below a legible size.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);
    void setTextColor(const QColor &color);
    void setClickable(bool clickable);
    bool isClickable() const;

    // Width in panel units the text must keep inside (0: no fitting), and the
    // smallest font size in units it may shrink to. A word-wrapped label may
    // take up to maxLines lines, and no more than its height. A fitted label
    // draws its text without the blanks around it, so that it is centred.
    void setFitWidth(double units, double minimumSize = 9, int maxLines = 1);
    void setKit(const ScreenKit *kit) { m_kit = kit; }
    // The pixel size the current text is drawn with, and the width it takes.
    int fittedPixelSize() const;
    double fittedTextWidth() const;
    double fitWidthPixels() const;

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont fittedFont() const;
    // The text as a fitted label draws it: each line without its blanks.
    QString shownText() const;

    ClickTracker m_click;
    const ScreenKit *m_kit = nullptr;
    double m_fitWidth = 0;
    double m_minimumSize = 9;
    int m_maxLines = 1;
};

// Accessible names and roles of the screen kit's controls; installed once.
void installScreenAccessibility();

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

    HotSpot *hotSpot(const QString &name, const QRectF &units, const HitShape &shape = HitShape::circle());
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
