/*
 * Keeps one file-wide flag for whether the keyboard is in use, and draws a focus ring only on the
 * focused control while the flag is set. Controls call handle from event() and paintRing when
 * painting; a control without its own ring gets a RingOverlay child.
 */
#include "app/ui/keyboarduse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {
bool g_keyboardInUse = false;
// Name of the dynamic property in which setRingColor keeps a widget's ring colour.
constexpr const char *RingColor = "velnoraRingColor";
} // namespace

bool KeyboardUse::activates(const QKeyEvent *event)
{
    // Only a bare press acts. Auto-repeat, or any modifier other than the keypad flag, means no
    // activation, so Shift+Enter or a held Space does not click.
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void KeyboardUse::noteFocus(Qt::FocusReason reason)
{
    // Other focus reasons, such as window activation or a popup, leave the flag as it is.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        g_keyboardInUse = true;
    else if (reason == Qt::MouseFocusReason)
        g_keyboardInUse = false;
}

void KeyboardUse::noteMouse()
{
    g_keyboardInUse = false;
}

void KeyboardUse::noteKey(QWidget *widget, const QKeyEvent *event)
{
    // A modifier alone changes nothing, so pressing Shift to begin Shift+Tab shows no ring.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return;
    default:
        break;
    }
    // Clicked with the mouse and then worked with keys: the ring shows.
    if (!g_keyboardInUse && widget->hasFocus()) {
        g_keyboardInUse = true;
        widget->update();
    }
}

bool KeyboardUse::handle(QWidget *widget, QEvent *event, bool acts)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        noteFocus(static_cast<QFocusEvent *>(event)->reason());
        widget->update();
        return false;
    case QEvent::FocusOut:
        widget->update();
        return false;
    case QEvent::KeyPress:
        noteKey(widget, static_cast<QKeyEvent *>(event));
        // Every key press is noted, but only an activating key on a control that acts is consumed;
        // other keys go on to the widget's usual handling.
        if (acts && activates(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeyboardUse::ringsShown()
{
    return g_keyboardInUse;
}

namespace {

double ringWidth(const QWidget *widget)
{
    // The width grows with the smaller side and is at least 2 pixels: a 66-pixel button gets 3, a
    // 30-pixel one gets 2.
    return std::max(2.0, std::min(widget->width(), widget->height()) / 22.0);
}

void drawRing(QWidget *canvas, const QWidget *widget, const QPainterPath &outline, double width)
{
    QPainter painter(canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white halo under a crimson line: visible on dark and light artwork.
    painter.setBrush(Qt::NoBrush);
    // The shape is drawn inside its outline so that a mask does not cut it.
    painter.setClipPath(outline);
    painter.setPen(QPen(Qt::white, width * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
    const QVariant color = widget->property(RingColor);
    painter.setPen(QPen(color.isValid() ? color.value<QColor>() : QColor(0xDC, 0x14, 0x3C), width * 2, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
}

// The ring of a control that draws none itself, over the control's edge.
class RingOverlay : public QWidget
{
public:
    explicit RingOverlay(QWidget *control) : QWidget(control), m_control(control)
    {
        setObjectName(control->objectName() + QStringLiteral("Ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->rect());
        // Through this filter the overlay follows the control's size, stays above its other
        // children and repaints on key and focus changes. It returns false, so the control still
        // gets every event.
        control->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control) {
            if (event->type() == QEvent::Resize) {
                setGeometry(m_control->rect());
                raise();
            } else if (event->type() == QEvent::KeyPress) {
                KeyboardUse::noteKey(m_control, static_cast<QKeyEvent *>(event));
                update();
            } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
                if (event->type() == QEvent::FocusIn)
                    KeyboardUse::noteFocus(static_cast<QFocusEvent *>(event)->reason());
                update();
            }
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!m_control->hasFocus() || !g_keyboardInUse)
            return;
        QPainterPath frame;
        // The corner radius is a quarter of the smaller side, at most 8: a memo 20 pixels high
        // gets 5.
        const double radius = std::min(8.0, std::min(width(), height()) / 4.0);
        frame.addRoundedRect(QRectF(rect()), radius, radius);
        // As thin as the ring of a small button: a memo is large.
        drawRing(this, m_control, frame, std::min(ringWidth(m_control), 2.5));
    }

private:
    QWidget *m_control;
};

} // namespace

void KeyboardUse::paintRing(QWidget *widget, const QPainterPath &outline)
{
    if (!widget->hasFocus() || !g_keyboardInUse)
        return;
    drawRing(widget, widget, outline, ringWidth(widget));
}

void KeyboardUse::addRing(QWidget *control)
{
    new RingOverlay(control);
}

void KeyboardUse::setRingColor(QWidget *widget, const QColor &color)
{
    widget->setProperty(RingColor, color);
    widget->update();
}
