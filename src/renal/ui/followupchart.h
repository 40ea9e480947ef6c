#pragma once

#include "app/core/language.h"

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace renal {
class FollowUpSeries;

// The words over the follow-up chart: the slope with its 95 % interval and
// the progression class, or why there is no slope, then the certain drift,
// the visits without an eGFR and the series' equation, one per line.
QString followUpHeading(const FollowUpSeries &series, const Language &language);

// The follow-up chart in rect: the heading, the eGFR of each visit against
// its date over the KDIGO G bands (G1 90 and above ... G5 below 15, each
// labelled) with the least-squares line, and under it on a panel of its own
// the albumin/creatinine ratio on a logarithmic axis over the A bands. Every
// size follows the rect, so the screen, a picture file, a report page and a
// printer draw it alike at any scale.
void paintFollowUpChart(QPainter &painter, const QRectF &rect, const FollowUpSeries &series,
                        const Language &language);

// The chart as pictures of the given size in pixels (PNG) or points (SVG).
QByteArray followUpChartPng(const FollowUpSeries &series, const Language &language, const QSize &size);
QByteArray followUpChartSvg(const FollowUpSeries &series, const Language &language, const QSize &size);

} // namespace renal
