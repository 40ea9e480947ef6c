#pragma once

#include "app/ui/clickablewidget.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// A picture drawn from an SVG, rendered at the device pixel size. It may have
// a Spanish twin, shown while the interface is in Spanish. Its whole box is
// clickable where it serves as a button.
class SvgPicture : public ClickableWidget
{
    Q_OBJECT
public:
    explicit SvgPicture(const QString &source, QWidget *parent = nullptr);
    ~SvgPicture() override;

    QString source() const { return m_source; }
    void setSource(const QString &source);
    // The pair of sources; setSpanish() shows one or the other.
    void setSources(const QString &english, const QString &spanish);
    void setSpanish(bool spanish);
    QString spanishSource() const { return m_spanish; }

    // The picture of a source at a pixel size, drawn once (or read back as
    // an earlier start stored it) and then kept in the application's pixmap
    // cache.
    static QPixmap drawn(const QString &source, const QSize &pixels, qreal dpr);
    // Starts drawing the picture at its present size on another thread, so
    // that its first paint only has to show it.
    void prepareInBackground(bool spanish);
    // Where a drawn picture of source at pixels is kept in the user's cache
    // folder for later starts; empty where there is none.
    static QString storedPath(const QString &source, const QSize &pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString twinSource() const;
    // The control's size in device pixels.
    QSize pixelSize() const;
    // Runs job(source, its stored path, the control's pixel size) on another
    // thread, unless the picture is in the pixmap cache or being prepared;
    // the image it returns is kept for drawn().
    using BackgroundJob = QImage (*)(const QString &source, const QString &stored, const QSize &pixels);
    void inBackground(const QString &source, BackgroundJob job, bool beforeFirstFrame = false);
    // Draws source at the control's size and stores it for a later paint
    // (of this start or a later one), unless it is stored already.
    void storeForLater(const QString &source);

    QString m_source;
    QString m_english;
    QString m_spanish;
    bool m_twinQueued = false;
    QStringList m_preparing; // cache keys of pictures drawn on other threads
};
