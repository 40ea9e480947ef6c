/*
 * Makes a drawn widget an optional button. Its ClickTracker turns mouse presses into clicks and
 * sets whether clicks pass through, and KeyboardUse turns Enter or Space into the same clicked()
 * signal and draws the focus ring from paintFocus.
 */
#include "app/ui/clickablewidget.h"

#include "app/ui/keyboarduse.h"
#include "app/ui/screenkitdetail.h"

#include <QMouseEvent>

ClickableWidget::ClickableWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Starts as a non-button, so clicks fall through until setClickable(true) is called.
    setClickable(false);
}

void ClickableWidget::setClickable(bool clickable)
{
    m_click.setClickable(this, clickable);
}

bool ClickableWidget::isClickable() const
{
    return ClickTracker::isClickable(this);
}

void ClickableWidget::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
    m_click.press(event);
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, this))
        emit clicked();
}

bool ClickableWidget::event(QEvent *event)
{
    if (KeyboardUse::handle(this, event, isClickable())) {
        emit clicked();
        return true;
    }
    return QWidget::event(event);
}

void ClickableWidget::paintFocus()
{
    KeyboardUse::paintRing(this, screenkit_detail::roundedFrame(this));
}
