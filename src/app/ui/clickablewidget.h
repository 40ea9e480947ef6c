#pragma once

#include "app/ui/clicktracker.h"

#include <QWidget>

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
