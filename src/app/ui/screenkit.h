#pragma once

// The screen kit: ScreenKit places controls in panel units with the common
// scale; its controls and builder have headers of their own, included here
// for the screens that use them all.
#include "app/ui/clickablewidget.h"
#include "app/ui/hitshape.h"
#include "app/ui/hotspot.h"
#include "app/ui/keyboarduse.h"
#include "app/ui/palette.h"
#include "app/ui/screenaccessibility.h"
#include "app/ui/screenbuilder.h"
#include "app/ui/shape.h"
#include "app/ui/svgpicture.h"
#include "app/core/texts.h"
#include "app/ui/textlabel.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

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

    // What a screen reader says for a control, a row of the table of texts
    // said in the current language. For a value label the name is followed by
    // the shown value and its unit ("Age 35 years"); for other controls the
    // name is all.
    void describe(QWidget *widget, TextId name);
    void describeValue(QWidget *widget, TextId name);
    void describeValue(QWidget *widget, TextId name, TextId unit);
    // Switches every described control to the language.
    void setSpanish(bool spanish);
    bool spanish() const { return m_spanish; }

    // Tab goes through the controls of a screen that take the keyboard in
    // reading order: row by row from the top, left to right in a row.
    // Returns the stops in that order.
    static QList<QWidget *> orderTabs(QWidget *panel);
    // A screen whose reading order its layout does not give names its stops
    // (controls on the panel, by objectName) in order; orderTabs() follows
    // the names and puts any stop they leave out after them, in reading order.
    static void setKeyboardOrder(QWidget *panel, const QStringList &names);

private:
    void apply(QWidget *widget) const;
    void applyLanguage(QWidget *widget) const;

    double m_scale = 1.0;
    bool m_spanish = false;
    QList<QPointer<QWidget>> m_placed;
};
