/*
 * Three small start-up helpers: the scale that fits the measuring panel into the client area, the
 * dated line that records acceptance of the terms of use, and the edition text that names the
 * platform the build targets.
 */
#include "app/core/startup.h"

#include "app/core/texts.h"

#include <QSysInfo>

float commonScreenScale(const QSizeF &clientArea, const QSizeF &panel)
{
    const float margin = 4.0f;
    float scale = 1.0f;
    for (;;) {
        scale += 0.05f;
        const float left = (float(clientArea.width()) - float(panel.width()) * scale) / 2.0f;
        const float top = (float(clientArea.height()) - float(panel.height()) * scale) / 2.0f;
        // Example with a 1000 by 1000 area and the default 305 by 559 panel: at scale 1.75 the top
        // is 10.875, and at 1.80 it is -3.1, so the loop stops and returns 1.70.
        if (top <= margin || left <= margin)
            return scale - 0.1f;
    }
}

QString licenseRecordLine(const QDateTime &when)
{
    if (!when.isValid())
        return QStringLiteral("LICENSE ACCEPTED");
    const QDate date = when.date();
    const QTime time = when.time();
    const int dayOfYear = date.dayOfYear();
    const int minuteOfYear = (dayOfYear - 1) * 1440 + time.hour() * 60 + time.minute();
    auto padded = [](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); };
    // Width 2 only pads, so the year keeps all its digits and the hour is not padded. The minute
    // count runs from the year's start: day 34 at 10:30 gives 33·1440 + 630 = 48150, printed as
    // 048150.
    return padded(date.day(), 2) + QLatin1Char('/') + padded(date.month(), 2) + QLatin1Char('/')
         + padded(date.year(), 2) + QLatin1Char(' ') + QString::number(time.hour()) + QLatin1Char(':')
         + padded(time.minute(), 2) + QStringLiteral(" - [") + padded(dayOfYear, 3) + QLatin1Char('-')
         + padded(minuteOfYear, 6) + QStringLiteral("] LICENSE ACCEPTED.");
}

QString editionText(bool spanish)
{
#if defined(Q_OS_WIN)
    const QString system = QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    const QString system = QStringLiteral("macOS");
#else
    const QString system = QStringLiteral("Linux");
#endif
    return Language{spanish}.text(TextId::ShellEdition).arg(system);
}
