#pragma once

#include <QColor>

// Dark blue for text and outlines, crimson for highlights: the program's palette.
namespace Palette {
inline QColor darkBlue() { return QColor(0x1B, 0x2F, 0x5E); }
inline QColor crimson() { return QColor(0xDC, 0x14, 0x3C); }
inline QColor brown() { return QColor(0xA5, 0x2A, 0x2A); }
inline QColor argb(quint32 value) { return QColor::fromRgba(value); }
} // namespace Palette
