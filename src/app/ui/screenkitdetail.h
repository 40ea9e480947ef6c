#pragma once

// What the screen kit's own files share: the properties a placed control
// carries and the outlines its controls draw their focus rings along.
// Not for code outside the kit.

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include <algorithm>

namespace screenkit_detail {

inline constexpr const char *UnitRect = "velnoraUnitRect";
inline constexpr const char *FontUnits = "velnoraFontUnits";
inline constexpr const char *NameText = "velnoraNameText"; // a TextId
inline constexpr const char *UnitText = "velnoraUnitText"; // a TextId
inline constexpr const char *ValueLabel = "velnoraValueLabel";
inline constexpr const char *UnitNow = "velnoraUnit";
inline constexpr const char *KeyboardOrder = "velnoraKeyboardOrder"; // on a panel: names of its Tab stops

// The circle of diameter min(w, h) centred in box.
inline QPainterPath circleIn(const QRectF &box)
{
    const double d = std::min(box.width(), box.height());
    QPainterPath path;
    path.addEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    return path;
}

// The outline of a control's whole box, corners slightly rounded.
inline QPainterPath roundedFrame(const QWidget *widget)
{
    QPainterPath path;
    const double r = std::min(8.0, std::min(widget->width(), widget->height()) / 4.0);
    path.addRoundedRect(QRectF(widget->rect()), r, r);
    return path;
}

} // namespace screenkit_detail
