#pragma once

#include "app/ui/clicktracker.h"

#include <QColor>
#include <QFont>
#include <QLabel>

class ScreenKit;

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
