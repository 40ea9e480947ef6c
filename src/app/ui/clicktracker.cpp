/*
 * Pairs a left press with a left release inside the widget. Clickability is stored on the widget
 * itself as its mouse-transparency attribute, so the static check needs no tracker.
 */
#include "app/ui/clicktracker.h"

#include <QMouseEvent>

void ClickTracker::setClickable(QWidget *widget, bool clickable)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    widget->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A control that acts takes the keyboard with Tab.
    widget->setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void ClickTracker::press(const QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

bool ClickTracker::isClickable(const QWidget *widget)
{
    return !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ClickTracker::release(const QMouseEvent *event, const QWidget *widget)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                    && widget->rect().contains(event->position().toPoint());
    // Cleared on every release, so a later release without a fresh press is no click.
    m_pressed = false;
    return click;
}
