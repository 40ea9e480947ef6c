#pragma once

#include <QPainterPath>
#include <QWidget>

class QEvent;
class QKeyEvent;

// Keyboard use of the clickable controls: Enter or Space acts, and the control
// that has the keyboard shows a ring while the keyboard is in use (a mouse
// click hides the rings until the next Tab).
namespace KeyboardUse {
bool activates(const QKeyEvent *event);
// Notes a focus change or a mouse press; true while rings are to be shown.
void noteFocus(Qt::FocusReason reason);
void noteMouse();
// A key (other than a modifier) on the control with the keyboard: the keyboard
// is in use from now on, and the control shows its ring.
void noteKey(QWidget *widget, const QKeyEvent *event);
bool ringsShown();
// Draws the focus ring along outline (in the widget's pixels), inside it.
void paintRing(QWidget *widget, const QPainterPath &outline);
// The ring's line colour on a control whose marks are crimson themselves, so
// that the ring never reads as a mark (crimson when none is set).
void setRingColor(QWidget *widget, const QColor &color);
// Gives a control that draws no ring of its own (a text memo) a ring laid
// over its edge, which lets every click through to the control.
void addRing(QWidget *control);
// The keyboard side of a clickable control, called first from its event():
// notes how the focus came and repaints the ring on a focus change. True when
// the event is Enter or Space on a control that acts; the caller then emits
// clicked() and the event is done.
bool handle(QWidget *widget, QEvent *event, bool acts);
} // namespace KeyboardUse
