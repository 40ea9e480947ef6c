/*
 * Draws the follow-up chart of a series of visits, either onto a caller's painter or rendered to
 * PNG or SVG bytes. followUpHeading() builds the text over the chart from the series result: its
 * slope and interval, its notes and its equation. paintFollowUpChart() lays everything out on a
 * 300 × 214 unit grid scaled to the target rect: an eGFR panel over G bands, a logarithmic ratio
 * panel over A bands, a shared date axis, the fitted slope line, and the visit markers. It pairs
 * visits() with result().egfr by index. The PNG and SVG functions each paint into their own device
 * and return the bytes.
 */
#include "renal/ui/followupchart.h"

#include "app/ui/palette.h"
#include "renal/core/followup.h"
#include "renal/core/renalformat.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <map>

namespace renal {

namespace {

// twoDecimals() gives a text with a point; for Spanish only that point becomes a comma.
QString number(double value, const Language &language)
{
    QString text = QString::fromStdString(twoDecimals(value));
    if (language.EnEspanol)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The G bands from the top: lower limit, name, pale fill.
struct Band
{
    // Upper eGFR limit; G1's 1e9 is cut to egfrTop when drawn.
    double low;
    double high;
    GfrCategory category;
    QColor fill;
};

// Listed from the top band down; each band is filled and labelled right of the panel with
// gfrCategoryName().
const Band kGBands[] = {
    {90, 1e9, GfrCategory::G1, QColor(0xD9, 0xF0, 0xD3)},
    {60, 90, GfrCategory::G2, QColor(0xEE, 0xF5, 0xC8)},
    {45, 60, GfrCategory::G3a, QColor(0xFF, 0xF1, 0xB8)},
    {30, 45, GfrCategory::G3b, QColor(0xFD, 0xDB, 0xB0)},
    {15, 30, GfrCategory::G4, QColor(0xF9, 0xC4, 0xBC)},
    {0, 15, GfrCategory::G5, QColor(0xF0, 0xA8, 0xB0)},
};

struct ABand
{
    double low;
    double high;
    const char *name;
    QColor fill;
};

// Ratio limits in mg/g; A1's lower limit of 0 is raised to 1 on the logarithmic axis.
const ABand kABands[] = {
    {0, 30, "A1", QColor(0xE4, 0xF2, 0xE0)},
    {30, 300, "A2", QColor(0xFF, 0xF1, 0xC8)},
    {300, 1e12, "A3", QColor(0xF9, 0xD0, 0xCC)},
};

// The day of a date counted from the first, in years of 365.25 days.
double yearsFrom(const QDate &first, const QDate &date)
{
    // Negative for a date before first; with these years as x, the fitted line's slope is per
    // year.
    return first.daysTo(date) / DaysPerYear;
}

QFont chartFont(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    // The pixel size is rounded and kept at least 1, so a very small rect still gets a usable
    // font.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

// Axis ticks of the dates: whole months apart, the step chosen so that at
// most six fall between first and last.
QList<QDate> dateTicks(const QDate &first, const QDate &last)
{
    QList<QDate> ticks;
    const double months = first.daysTo(last) / 30.44;
    int step = 1;
    // Takes the first step giving at most six ticks: 30 months tries 30, 15, 10, then 5 with step
    // 6. Beyond 720 months the loop ends at step 120 with more ticks.
    for (int candidate : {1, 2, 3, 6, 12, 24, 60, 120}) {
        step = candidate;
        if (months / candidate <= 6)
            break;
    }
    // Starting from January 1 of first's year keeps ticks on fixed months, for example January and
    // July with step 6.
    QDate tick(first.year(), 1, 1);
    while (tick < first)
        tick = tick.addMonths(step);
    // The guard caps the list at 100 ticks.
    for (int guard = 0; tick <= last && guard < 100; ++guard) {
        ticks << tick;
        tick = tick.addMonths(step);
    }
    return ticks;
}

} // namespace

QString followUpHeading(const FollowUpSeries &series, const Language &language)
{
    const SeriesResult &result = series.result();
    // With no visits the heading is only the no-visits text.
    if (series.visitCount() == 0)
        return language.text(TextId::RenalFollowUpNoVisitsYet);
    QStringList lines;
    if (result.slope) {
        const QString name = progressionName(result.progression, language);
        // The interval is written only when both of its ends exist.
        if (result.slopeLow && result.slopeHigh)
            lines << language.text(TextId::RenalFollowUpSlope)
                         .arg(number(*result.slope, language), number(*result.slopeLow, language),
                              number(*result.slopeHigh, language), name);
        else
            lines << language.text(TextId::RenalFollowUpSlopeNoInterval).arg(number(*result.slope, language), name);
        // The notes after the reason: the certain drift and the visits without an eGFR.
        QStringList notes = seriesNotes(result, language).split(QStringLiteral("; "));
        if (!notes.isEmpty())
            notes.removeFirst();
        // Adds a line only when some piece is left after the first one is removed.
        if (!notes.isEmpty())
            lines << notes.join(QStringLiteral("; "));
    } else {
        // With no slope, the whole notes text is the line.
        lines << seriesNotes(result, language);
    }
    if (result.equation)
        lines << language.text(TextId::RenalFollowUpEquation).arg(stagingEquationName(*result.equation));
    // Joined by newlines; the heading rect holds about three lines at this font size.
    return lines.join(QLatin1Char('\n'));
}

void paintFollowUpChart(QPainter &painter, const QRectF &rect, const FollowUpSeries &series,
                        const Language &language)
{
    const SeriesResult &result = series.result();
    const std::vector<FollowUpVisit> &visits = series.visits();
    // One unit: the chart is laid out on a 300 x 214 grid scaled to the rect.
    const double u = std::max(0.01, std::min(rect.width() / 300.0, rect.height() / 214.0));
    const QColor ink = Palette::darkBlue();
    const QColor line = Palette::crimson();
    const QColor grid(0xB8, 0xC4, 0xDA);

    // Matched by the restore at the end, so the caller's painter state, clip included, comes back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);

    // The heading: up to three lines of words.
    const QRectF heading(rect.left() + 4 * u, rect.top() + 2 * u, rect.width() - 8 * u, 30 * u);
    painter.setPen(ink);
    painter.setFont(chartFont(7.2 * u, false));
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, followUpHeading(series, language));

    // The two panels: eGFR above, the ratio below, sharing the date axis.
    const double left = rect.left() + 26 * u;
    const double right = rect.right() - 16 * u;
    // The eGFR panel runs from 40u below the top to 66u above the bottom, leaving 12u of gap, 40u
    // of ratio panel and the date labels; at full height it is 214u − 106u = 108u tall.
    const QRectF egfrArea(left, rect.top() + 40 * u, right - left, rect.height() - 40 * u - 66 * u);
    const QRectF ratioArea(left, egfrArea.bottom() + 12 * u, right - left, 40 * u);
    const double dateLabels = ratioArea.bottom() + 2 * u;

    // The dates shown: every visit, a month either side; a year from today's
    // first visit when there is only one day.
    QDate first;
    QDate last;
    for (const FollowUpVisit &visit : visits) {
        if (!first.isValid() || visit.date < first)
            first = visit.date;
        if (!last.isValid() || visit.date > last)
            last = visit.date;
    }
    // With no visits, a fixed year is used so the axes still draw.
    if (!first.isValid()) {
        first = QDate(2000, 1, 1);
        last = QDate(2001, 1, 1);
    }
    // A span under 60 days is widened to 60 days after the first visit.
    if (first.daysTo(last) < 60)
        last = first.addDays(60);
    // The padding on each side is a twentieth of the span, at least 15 days: 400 days gives 20,
    // and 100 days gives 15.
    const QDate from = first.addDays(-std::max<qint64>(15, first.daysTo(last) / 20));
    const QDate to = last.addDays(std::max<qint64>(15, first.daysTo(last) / 20));
    // At least one day, so xOf never divides by zero.
    const double span = std::max<qint64>(1, from.daysTo(to));
    auto xOf = [&](const QDate &date) { return left + (right - left) * (from.daysTo(date) / span); };

    // eGFR axis: from 0 to 120 or higher in steps of 30.
    double egfrTop = 120;
    // The top is the highest eGFR plus 5%, rounded up to a multiple of 30 and never under 120: 130
    // gives 136.5, then 4.55 steps of 30, then 150.
    for (const std::optional<double> &value : result.egfr)
        if (value)
            egfrTop = std::max(egfrTop, std::ceil(*value * 1.05 / 30) * 30);
    // The clamp pins values below 0 or above egfrTop to the panel's edges.
    auto yOfEgfr = [&](double value) {
        return egfrArea.bottom() - egfrArea.height() * std::clamp(value / egfrTop, 0.0, 1.0);
    };

    painter.setPen(Qt::NoPen);
    painter.setFont(chartFont(6.5 * u, true));
    for (const Band &band : kGBands) {
        const double top = yOfEgfr(std::min(band.high, egfrTop));
        const double bottom = yOfEgfr(band.low);
        const QRectF area(egfrArea.left(), top, egfrArea.width(), bottom - top);
        painter.fillRect(area, band.fill);
        // fillRect ignores the pen; the pen is set to ink only for the label and then cleared
        // again.
        painter.setPen(ink);
        painter.drawText(QRectF(egfrArea.right() + 1 * u, top, 15 * u, bottom - top), Qt::AlignLeft | Qt::AlignVCenter,
                         gfrCategoryName(band.category));
        painter.setPen(Qt::NoPen);
    }
    // The band limits with their values on the axis.
    painter.setFont(chartFont(6 * u));
    // Ticks are drawn at the band limits, then every 30 up to egfrTop, as far as this list
    // reaches.
    for (double tick : {0.0, 15.0, 30.0, 45.0, 60.0, 90.0, 120.0, 150.0, 180.0, 210.0, 240.0}) {
        if (tick > egfrTop)
            break;
        const double y = yOfEgfr(tick);
        painter.setPen(QPen(grid, 0.5 * u));
        painter.drawLine(QPointF(egfrArea.left(), y), QPointF(egfrArea.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(rect.left(), y - 4 * u, left - rect.left() - 2 * u, 8 * u),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(int(tick)));
    }
    painter.save();
    // Moving to the left margin at the panel's middle and turning −90° makes the title read
    // upward, centred on that point.
    painter.translate(rect.left() + 5 * u, egfrArea.center().y());
    painter.rotate(-90);
    painter.setFont(chartFont(5.5 * u));
    painter.drawText(QRectF(-egfrArea.height() / 2, -5 * u, egfrArea.height(), 8 * u), Qt::AlignCenter,
                     language.text(TextId::RenalFollowUpEgfrAxis));
    painter.restore();

    // The ratio panel: a logarithmic axis from 1 to 1000 mg/g or more, over the A bands.
    double ratioTop = 1000;
    // The top goes up tenfold while any ratio exceeds 90% of it: 950 mg/g makes it 10000.
    for (const FollowUpVisit &visit : visits)
        if (const std::optional<double> ratio = visit.ratio())
            while (*ratio > ratioTop * 0.9)
                ratioTop *= 10;
    auto yOfRatio = [&](double value) {
        // The clamp puts ratios at or below 1 on the bottom edge; with a top of 1000, 30 sits at
        // log10(30)/3 ≈ 0.49 of the height.
        const double clamped = std::clamp(value, 1.0, ratioTop);
        return ratioArea.bottom() - ratioArea.height() * (std::log10(clamped) / std::log10(ratioTop));
    };
    painter.setFont(chartFont(6 * u, true));
    for (const ABand &band : kABands) {
        const double top = yOfRatio(std::min(band.high, ratioTop));
        const double bottom = yOfRatio(std::max(band.low, 1.0));
        painter.fillRect(QRectF(ratioArea.left(), top, ratioArea.width(), bottom - top), band.fill);
        painter.setPen(ink);
        painter.drawText(QRectF(ratioArea.right() + 1 * u, top, 15 * u, bottom - top), Qt::AlignLeft | Qt::AlignVCenter,
                         QLatin1String(band.name));
        painter.setPen(Qt::NoPen);
    }
    painter.setFont(chartFont(5.5 * u));
    // One grid line and label for each power of ten up to the top.
    for (double tick = 1; tick <= ratioTop; tick *= 10) {
        const double y = yOfRatio(tick);
        painter.setPen(QPen(grid, 0.5 * u));
        painter.drawLine(QPointF(ratioArea.left(), y), QPointF(ratioArea.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(rect.left(), y - 4 * u, left - rect.left() - 2 * u, 8 * u),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(tick, 'f', 0));
    }
    painter.setFont(chartFont(5.5 * u, true));
    painter.drawText(QRectF(ratioArea.left() + 2 * u, ratioArea.top() - 9 * u, ratioArea.width(), 8 * u),
                     Qt::AlignLeft | Qt::AlignBottom, language.text(TextId::RenalFollowUpRatioAxis));

    // The date axis under the ratio, with faint lines through both panels.
    painter.setFont(chartFont(5.5 * u));
    const QList<QDate> ticks = dateTicks(from, to);
    // The first two ticks share a month only when the step is a multiple of 12, and then labels
    // show the year alone.
    const bool years = ticks.size() >= 2 && ticks[0].month() == ticks[1].month();
    for (const QDate &tick : ticks) {
        const double x = xOf(tick);
        painter.setPen(QPen(grid, 0.5 * u, Qt::DotLine));
        painter.drawLine(QPointF(x, egfrArea.top()), QPointF(x, egfrArea.bottom()));
        painter.drawLine(QPointF(x, ratioArea.top()), QPointF(x, ratioArea.bottom()));
        painter.setPen(ink);
        const QString text = tick.toString(years ? QStringLiteral("yyyy") : QStringLiteral("yyyy-MM"));
        painter.drawText(QRectF(x - 20 * u, dateLabels, 40 * u, 8 * u), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.setPen(QPen(ink, 0.8 * u));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(egfrArea);
    painter.drawRect(ratioArea);

    // The least-squares line through the visit days' means, over the days it fits.
    std::map<QDate, std::pair<double, int>> days;
    // Visits on the same date are summed and counted, so each day gives one mean point; index i
    // pairs visits with result.egfr up to the shorter list.
    for (size_t i = 0; i < visits.size() && i < result.egfr.size(); ++i)
        if (result.egfr[i]) {
            auto &day = days[visits[i].date];
            day.first += *result.egfr[i];
            ++day.second;
        }
    if (result.slope && !days.empty()) {
        double meanX = 0;
        double meanY = 0;
        // The line passes through the mean of the day points with the result's slope and spans the
        // first to the last day with an eGFR.
        const QDate origin = days.begin()->first;
        for (const auto &[date, sum] : days) {
            meanX += yearsFrom(origin, date);
            meanY += sum.first / sum.second;
        }
        meanX /= double(days.size());
        meanY /= double(days.size());
        auto fitted = [&](const QDate &date) { return meanY + *result.slope * (yearsFrom(origin, date) - meanX); };
        const QDate start = days.begin()->first;
        const QDate end = days.rbegin()->first;
        painter.save();
        // The fitted values are not clamped like yOfEgfr's, so the clip keeps the line inside the
        // eGFR panel.
        painter.setClipRect(egfrArea);
        painter.setPen(QPen(line, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(xOf(start), egfrArea.bottom() - egfrArea.height() * fitted(start) / egfrTop),
                         QPointF(xOf(end), egfrArea.bottom() - egfrArea.height() * fitted(end) / egfrTop));
        painter.restore();
    }

    // The visits: eGFR as dots, the ratio as squares joined in date order.
    painter.setPen(QPen(Qt::white, 0.6 * u));
    painter.setBrush(ink);
    // Dots are filled with ink and outlined in white, only for visits with an eGFR.
    for (size_t i = 0; i < visits.size() && i < result.egfr.size(); ++i)
        if (result.egfr[i])
            painter.drawEllipse(QPointF(xOf(visits[i].date), yOfEgfr(*result.egfr[i])), 2.6 * u, 2.6 * u);
    QPainterPath ratioPath;
    QList<QPointF> ratioPoints;
    // The path joins ratios in the order of visits(), skipping visits without a ratio.
    for (const FollowUpVisit &visit : visits)
        if (const std::optional<double> ratio = visit.ratio()) {
            const QPointF point(xOf(visit.date), yOfRatio(*ratio));
            if (ratioPoints.isEmpty())
                ratioPath.moveTo(point);
            else
                ratioPath.lineTo(point);
            ratioPoints << point;
        }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::brown(), 0.8 * u));
    painter.drawPath(ratioPath);
    painter.setPen(QPen(Qt::white, 0.5 * u));
    painter.setBrush(Palette::brown());
    for (const QPointF &point : ratioPoints)
        painter.drawRect(QRectF(point.x() - 2.2 * u, point.y() - 2.2 * u, 4.4 * u, 4.4 * u));

    painter.restore();
}

QByteArray followUpChartPng(const FollowUpSeries &series, const Language &language, const QSize &size)
{
    // The image is filled white before painting.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter is scoped so it finishes before the image is saved.
        QPainter painter(&image);
        paintFollowUpChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), series, language);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty array signals that PNG encoding failed.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray followUpChartSvg(const FollowUpSeries &series, const Language &language, const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so one chart pixel is one SVG unit.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(language.text(TextId::RenalFollowUpChart));
    generator.setDescription(followUpHeading(series, language));
    {
        // The painter ends inside this block so the generator has written all the SVG before the
        // bytes are returned.
        QPainter painter(&generator);
        paintFollowUpChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), series, language);
    }
    return bytes;
}

} // namespace renal
