#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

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
