#include "app/screenkit.h"

#include "app/safefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QTimer>
#include <QSvgRenderer>

#include <cmath>
#include <future>

namespace {

const char *const kUnitRect = "velnoraUnitRect";
const char *const kFontUnits = "velnoraFontUnits";

QSvgRenderer *rendererFor(const QString &source)
{
    // One renderer per picture file, owned by the application object so that
    // it goes with it.
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer> &renderer = renderers[source];
    if (!renderer)
        renderer = new QSvgRenderer(source, QCoreApplication::instance());
    return renderer;
}

bool insideCircle(const QWidget *widget, const QPointF &pos)
{
    const double d = std::min(widget->width(), widget->height());
    const QPointF c(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF v = pos - c;
    return v.x() * v.x() + v.y() * v.y() <= (d / 2.0) * (d / 2.0);
}

} // namespace

// ---- ScreenKit ----

void ScreenKit::setScale(double scale)
{
    if (scale == m_scale)
        return; // every control already stands where this scale puts it
    m_scale = scale;
    for (const auto &widget : std::as_const(m_placed))
        if (widget)
            apply(widget);
}

void ScreenKit::place(QWidget *widget, const QRectF &units)
{
    if (!widget->property(kUnitRect).isValid() && !widget->property(kFontUnits).isValid())
        m_placed.append(widget);
    widget->setProperty(kUnitRect, units);
    apply(widget);
}

QRectF ScreenKit::unitRect(const QWidget *widget) const
{
    return widget->property(kUnitRect).toRectF();
}

void ScreenKit::setUnitHeight(QWidget *widget, double height)
{
    QRectF r = unitRect(widget);
    r.setHeight(height);
    place(widget, r);
}

void ScreenKit::setFontSize(QWidget *widget, double size)
{
    if (!widget->property(kUnitRect).isValid() && !widget->property(kFontUnits).isValid())
        m_placed.append(widget);
    widget->setProperty(kFontUnits, size);
    apply(widget);
}

double ScreenKit::fontSize(const QWidget *widget) const
{
    return widget->property(kFontUnits).toDouble();
}

int ScreenKit::toPixels(double units) const
{
    return int(std::lround(units * m_scale));
}

QRect ScreenKit::toPixels(const QRectF &units) const
{
    const int left = toPixels(units.left());
    const int top = toPixels(units.top());
    return QRect(left, top, toPixels(units.right()) - left, toPixels(units.bottom()) - top);
}

void ScreenKit::apply(QWidget *widget) const
{
    const QVariant rect = widget->property(kUnitRect);
    if (rect.isValid())
        widget->setGeometry(toPixels(rect.toRectF()));
    const QVariant size = widget->property(kFontUnits);
    if (size.isValid()) {
        QFont font = widget->font();
        font.setPixelSize(std::max(1, toPixels(size.toDouble())));
        widget->setFont(font);
    }
    widget->update();
}

// ---- ClickTracker ----

void ClickTracker::setClickable(QWidget *widget, bool clickable)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    widget->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickTracker::press(const QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

bool ClickTracker::release(const QMouseEvent *event, const QWidget *widget)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                    && widget->rect().contains(event->position().toPoint());
    m_pressed = false;
    return click;
}

// ---- HotSpot ----

HotSpot::HotSpot(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void HotSpot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int d = std::min(width(), height());
    setMask(QRegion((width() - d) / 2, (height() - d) / 2, d, d, QRegion::Ellipse));
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton && insideCircle(this, event->position());
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && insideCircle(this, event->position());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// ---- ClickableWidget ----

ClickableWidget::ClickableWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setClickable(false);
}

void ClickableWidget::setClickable(bool clickable)
{
    m_click.setClickable(this, clickable);
}

void ClickableWidget::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, this))
        emit clicked();
}

// ---- SvgPicture ----

SvgPicture::SvgPicture(const QString &source, QWidget *parent)
    : ClickableWidget(parent), m_source(source), m_english(source)
{
}

namespace {

QString pictureKey(const QString &source, const QSize &pixels)
{
    return QStringLiteral("velnora:%1:%2x%3").arg(source).arg(pixels.width()).arg(pixels.height());
}

// The first screen's picture as drawn by an earlier start: a small header
// and the raw pixels, in the user's cache folder. The name holds a digest of
// the picture file, its size and the toolkit's version, so any change makes
// a new one.
constexpr char kStoredMagic[8] = {'V', 'E', 'L', 'P', 'I', 'C', '1', '\0'};
constexpr qint64 kStoredHeader = 8 + 3 * 4;

QString storedPicturePath(const QString &source, const QSize &pixels)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(file.readAll());
    digest.addData(QStringLiteral("%1:%2x%3:%4").arg(source).arg(pixels.width()).arg(pixels.height())
                       .arg(QLatin1String(qVersion())).toUtf8());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("velnora/") + QString::fromLatin1(digest.result().toHex().left(32))
                                 + QStringLiteral(".pic"));
}

QImage readStoredPicture(const QString &path, const QSize &pixels)
{
    if (path.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    const qint64 expected = kStoredHeader + image.sizeInBytes();
    // Only a regular file of exactly the right size is read: a link, a FIFO
    // or a damaged file is drawn afresh instead.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != expected)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(kStoredHeader);
    QDataStream fields(header.mid(8));
    qint32 width = 0, height = 0, bytesPerLine = 0;
    fields >> width >> height >> bytesPerLine;
    if (header.size() != kStoredHeader || !header.startsWith(QByteArray(kStoredMagic, 8)) || width != pixels.width()
        || height != pixels.height() || bytesPerLine != image.bytesPerLine())
        return {};
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    return image;
}

void writeStoredPicture(const QString &path, const QImage &image)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QByteArray bytes(kStoredMagic, 8);
    QDataStream fields(&bytes, QIODevice::Append);
    fields << qint32(image.width()) << qint32(image.height()) << qint32(image.bytesPerLine());
    bytes.append(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    safefile::writeFile(path, bytes); // a picture that cannot be kept is drawn again next time
}

// Pictures being drawn on other threads, by cache key.
QHash<QString, std::shared_future<QImage>> &picturesInProgress()
{
    static QHash<QString, std::shared_future<QImage>> pending;
    return pending;
}

} // namespace

SvgPicture::~SvgPicture()
{
    // A picture still being drawn for this control is not left running
    // past the application's end.
    if (!m_preparing.isEmpty() && picturesInProgress().contains(m_preparing))
        picturesInProgress().take(m_preparing).wait();
}

void SvgPicture::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    update();
}

void SvgPicture::setSources(const QString &english, const QString &spanish)
{
    m_english = english;
    m_spanish = spanish;
    setSource(english);
}

void SvgPicture::setSpanish(bool spanish)
{
    setSource(spanish && !m_spanish.isEmpty() ? m_spanish : m_english);
}


void SvgPicture::prepareInBackground(bool spanish)
{
    const QString source = spanish && !m_spanish.isEmpty() ? m_spanish : m_english;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    const QString key = pictureKey(source, pixels);
    QPixmap ready;
    if (source.isEmpty() || pixels.isEmpty() || picturesInProgress().contains(key) || QPixmapCache::find(key, &ready))
        return;
    m_preparing = key;
    picturesInProgress().insert(key, std::async(std::launch::async, [source, pixels] {
        // A later start finds the picture drawn by an earlier one.
        const QString stored = storedPicturePath(source, pixels);
        QImage image = readStoredPicture(stored, pixels);
        if (!image.isNull())
            return image;
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSvgRenderer renderer(source);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        writeStoredPicture(stored, image);
        return image;
    }).share());
}

QPixmap SvgPicture::drawn(const QString &source, const QSize &pixels, qreal dpr)
{
    // Drawn pictures are kept in the application's bounded pixmap cache, so
    // that switching screens or languages back and forth seldom redraws.
    const QString key = pictureKey(source, pixels);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached) && picturesInProgress().contains(key)) {
        cached = QPixmap::fromImage(picturesInProgress().take(key).get());
        cached.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, cached);
    }
    if (cached.isNull()) {
        cached = QPixmap(pixels);
        cached.fill(Qt::transparent);
        QPainter painter(&cached);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        rendererFor(source)->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        painter.end();
        cached.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, cached);
    }
    return cached;
}

QString SvgPicture::twinSource() const
{
    if (m_spanish.isEmpty())
        return {};
    return m_source == m_spanish ? m_english : m_spanish;
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (m_source.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    QPainter(this).drawPixmap(0, 0, drawn(m_source, pixels, dpr));

    // Once this frame is out, the picture of the other language is drawn
    // while the program waits for the user, so that a language switch only
    // has to show it.
    if (!m_twinQueued && !twinSource().isEmpty()) {
        m_twinQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_twinQueued = false;
            const QString twin = twinSource();
            if (twin.isEmpty() || !isVisible())
                return;
            const qreal ratio = devicePixelRatioF();
            drawn(twin, QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))), ratio);
        });
    }
}

// ---- TextLabel ----

TextLabel::TextLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // A label that is not a button lets clicks through to the hot spots below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextLabel::setClickable(bool clickable)
{
    m_click.setClickable(this, clickable);
}

void TextLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void TextLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, this))
        emit clicked();
}

// ---- Shape ----

Shape::Shape(Kind kind, QWidget *parent) : ClickableWidget(parent), m_kind(kind)
{
}

void Shape::setFill(const QColor &color)
{
    m_fill = color;
    update();
}

void Shape::setOutline(const QColor &color, double width)
{
    m_outline = color;
    m_outlineWidth = width;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = m_kit ? m_kit->scale() : 1.0;
    const double pen = m_outlineWidth * scale;
    if (m_outline.isValid() && pen > 0)
        painter.setPen(QPen(m_outline, pen));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    if (m_kind == Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}


// ---- ScreenBuilder ----

HotSpot *ScreenBuilder::hotSpot(const QString &name, const QRectF &units)
{
    auto *spot = new HotSpot(m_panel);
    spot->setObjectName(name);
    m_kit.place(spot, units);
    return spot;
}

SvgPicture *ScreenBuilder::picture(const QString &name, const QRectF &units, const QString &source)
{
    auto *picture = new SvgPicture(source, m_panel);
    picture->setObjectName(name);
    m_kit.place(picture, units);
    return picture;
}

TextLabel *ScreenBuilder::label(const QString &name, const QRectF &units, const QString &family, double size,
                                const QColor &color, Qt::Alignment alignment, const QString &text)
{
    auto *label = new TextLabel(m_panel);
    label->setObjectName(name);
    QFont font(family);
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setText(text);
    m_kit.place(label, units);
    m_kit.setFontSize(label, size);
    return label;
}

Shape *ScreenBuilder::ring(const QString &name, const QRectF &units, const QColor &color, double width)
{
    Shape *shape = circle(name, units, QColor(), color, width);
    shape->hide();
    return shape;
}

Shape *ScreenBuilder::rectangle(const QString &name, const QRectF &units, const QColor &fill)
{
    auto *shape = new Shape(Shape::Rectangle, m_panel);
    shape->setObjectName(name);
    shape->setKit(&m_kit);
    shape->setFill(fill);
    m_kit.place(shape, units);
    return shape;
}

Shape *ScreenBuilder::circle(const QString &name, const QRectF &units, const QColor &fill, const QColor &outline,
                             double width)
{
    auto *shape = new Shape(Shape::Circle, m_panel);
    shape->setObjectName(name);
    shape->setKit(&m_kit);
    shape->setFill(fill);
    shape->setOutline(outline, width);
    m_kit.place(shape, units);
    return shape;
}
