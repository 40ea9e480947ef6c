#pragma once

#include <QWidget>

class QMouseEvent;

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
