#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>

// The common scale of the screens: grow the measuring panel in 0.05 steps
// (single precision, as the panel's scale is stored) until, centred in the
// client area, it comes within 4 units of the top or left edge; then take two
// steps back.
float commonScreenScale(const QSizeF &clientArea, const QSizeF &panel = QSizeF(305, 559));

// The one line of the terms-of-use acceptance record for a local time, e.g.
// "01/01/2024 0:00 - [001-000000] LICENSE ACCEPTED."
QString licenseRecordLine(const QDateTime &when);

// The edition shown on the about screen, for the platform the program runs on,
// in English or Spanish.
QString editionText(bool spanish = false);
