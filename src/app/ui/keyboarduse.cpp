#include "app/ui/keyboarduse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {
bool g_keyboardInUse = false;
} // namespace

bool KeyboardUse::activates(const QKeyEvent *event)
{
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void KeyboardUse::noteFocus(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        g_keyboardInUse = true;
    else if (reason == Qt::MouseFocusReason)
        g_keyboardInUse = false;
}

void KeyboardUse::noteMouse()
{
    g_keyboardInUse = false;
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

void KeyboardUse::paintRing(QWidget *widget, const QPainterPath &outline)
{
    if (!widget->hasFocus() || !g_keyboardInUse)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white halo under a crimson line: visible on dark and light artwork.
    const double width = std::max(2.0, std::min(widget->width(), widget->height()) / 22.0);
    painter.setBrush(Qt::NoBrush);
    // The shape is drawn inside its outline so that a mask does not cut it.
    painter.setClipPath(outline);
    painter.setPen(QPen(Qt::white, width * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(0xDC, 0x14, 0x3C), width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
}
