#include "app/ui/svgpicture.h"

#include "app/ui/starthelper.h"

#include "app/core/safefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/stat.h>
#endif

namespace {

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

} // namespace

SvgPicture::SvgPicture(const QString &source, QWidget *parent)
    : ClickableWidget(parent), m_source(source), m_english(source)
{
}

namespace {

QString pictureKey(const QString &source, const QSize &pixels)
{
    return QStringLiteral("velnora:%1:%2x%3").arg(source).arg(pixels.width()).arg(pixels.height());
}

// A picture as drawn by an earlier start (the first screen's, and the other
// language's twin of each screen shown): a small header and the raw pixels,
// in the user's cache folder. The name holds a digest of the picture file,
// its size and the toolkit's version, so any change makes a new one. The
// header says whether every pixel is opaque, where the writer knew.
constexpr char kStoredMagic[8] = {'V', 'E', 'L', 'P', 'I', 'C', '2', '\0'};
constexpr qint64 kStoredHeader = 8 + 4 * 4;
enum StoredOpacity : qint32 { OpacityUnknown = 0, Opaque = 1, Translucent = 2 };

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

// Only a regular file of exactly the right size is read: a link, a FIFO or a
// damaged file is drawn afresh instead.
bool storedPictureFits(const QString &path, const QSize &pixels)
{
    const QFileInfo info(path);
    const qint64 expected = kStoredHeader + qint64(pixels.width()) * pixels.height() * 4;
    return !path.isEmpty() && !info.isSymLink() && info.isFile() && info.size() == expected;
}

// Whether a stored picture's header names a picture of these pixels; what
// it says of its opacity goes to *opacity.
bool storedHeaderFits(const QByteArray &header, const QSize &pixels, qint32 *opacity = nullptr)
{
    QDataStream fields(header.mid(8));
    qint32 width = 0, height = 0, bytesPerLine = 0, opaque = OpacityUnknown;
    fields >> width >> height >> bytesPerLine >> opaque;
    if (opacity)
        *opacity = opaque;
    return header.size() == kStoredHeader && header.startsWith(QByteArray(kStoredMagic, 8))
           && width == pixels.width() && height == pixels.height() && bytesPerLine == pixels.width() * 4
           && opaque >= OpacityUnknown && opaque <= Translucent;
}

// Whether a whole stored picture of these pixels is there to be read back:
// its size and its header, without reading its rows.
bool storedPictureReadable(const QString &path, const QSize &pixels)
{
    if (!storedPictureFits(path, pixels))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && storedHeaderFits(file.read(kStoredHeader), pixels);
}

// Whether every pixel of a premultiplied picture is opaque.
bool everyPixelOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// A picture with no transparent pixel is taken as the opaque format it is
// (premultiplied pixels of full alpha are opaque ones bit for bit), so that
// the window's pixmap takes it as it is instead of converting it, and shows
// it without blending.
void markOpaque(QImage &image, qint32 opacity = OpacityUnknown)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || opacity == Translucent)
        return;
    if (opacity == Opaque || everyPixelOpaque(image))
        image.reinterpretAsFormat(QImage::Format_RGB32);
}

#ifdef Q_OS_LINUX
// A stored picture's pixels shown straight from the file, mapped in at once:
// no memory of its own to fill page by page and no copy. The file is only
// ever replaced whole, never rewritten in place, so the mapping keeps what
// was read. Null where the file cannot be mapped or is not what its header
// says.
QImage mappedStoredPicture(QFile &file, const QSize &pixels)
{
    const size_t bytes = size_t(kStoredHeader) + size_t(pixels.width()) * 4 * size_t(pixels.height());
    struct stat info {};
    // The size of the file opened, not of whatever the name held a moment ago.
    if (fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != off_t(bytes))
        return {};
    void *memory = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.handle(), 0);
    if (memory == MAP_FAILED)
        return {};
    const auto *start = static_cast<const uchar *>(memory);
    qint32 opacity = OpacityUnknown;
    if (!storedHeaderFits(QByteArray::fromRawData(reinterpret_cast<const char *>(start), kStoredHeader), pixels,
                          &opacity)) {
        munmap(memory, bytes);
        return {};
    }
    struct Mapping
    {
        void *start;
        size_t bytes;
    };
    // Read-only pixels: anything that would change them works on a copy.
    QImage image(
        start + kStoredHeader, pixels.width(), pixels.height(), pixels.width() * 4,
        QImage::Format_ARGB32_Premultiplied,
        [](void *mapping) {
            const auto *m = static_cast<Mapping *>(mapping);
            munmap(m->start, m->bytes);
            delete m;
        },
        new Mapping{memory, bytes});
    markOpaque(image, opacity);
    return image;
}
#endif

QImage readStoredPicture(const QString &path, const QSize &pixels)
{
    if (!storedPictureFits(path, pixels))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
#ifdef Q_OS_LINUX
    if (QImage mapped = mappedStoredPicture(file, pixels); !mapped.isNull())
        return mapped;
#endif
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    qint32 opacity = OpacityUnknown;
    if (image.bytesPerLine() != pixels.width() * 4 || !storedHeaderFits(file.read(kStoredHeader), pixels, &opacity))
        return {};
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    markOpaque(image, opacity);
    return image;
}

// Writes a stored picture: the header, then its rows in `parts` pieces as
// rows(0), rows(1), ... gives them, each written as it comes rather than
// first copied after the header. A picture that cannot be kept is drawn
// again next time.
void writeStored(const QString &path, const QSize &pixels, qint32 bytesPerLine, qint32 opacity, int parts,
                 const std::function<QByteArrayView(int)> &rows)
{
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QByteArray header(kStoredMagic, 8);
    QDataStream fields(&header, QIODevice::Append);
    fields << qint32(pixels.width()) << qint32(pixels.height()) << bytesPerLine << opacity;
    safefile::writeFile(path, 1 + parts, [&](int i) { return i == 0 ? QByteArrayView(header) : rows(i - 1); });
}

QByteArrayView rowsOf(const QImage &image, int count)
{
    return QByteArrayView(reinterpret_cast<const char *>(image.constBits()), qsizetype(image.bytesPerLine()) * count);
}

void writeStoredPicture(const QString &path, const QImage &image)
{
    writeStored(path, image.size(), qint32(image.bytesPerLine()), everyPixelOpaque(image) ? Opaque : Translucent, 1,
                [&image](int) { return rowsOf(image, image.height()); });
}

// Draws a picture of the given pixel size onto a device that holds the rows
// from `top` down (the whole picture where the device is as tall).
void paintPicture(QSvgRenderer &renderer, QPaintDevice &device, const QSize &pixels, int top = 0)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(0, -top);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
}

// Draws a picture straight into its stored file a band of rows at a time, so
// that no more than a band of it is ever held in memory.
void storePictureInBands(const QString &source, const QString &path, const QSize &pixels)
{
    constexpr int kBandRows = 64;
    QSvgRenderer renderer(source);
    QImage band(pixels.width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
    const int bands = (pixels.height() + kBandRows - 1) / kBandRows;
    // Its opacity is known only once the last band is written, after the header.
    writeStored(path, pixels, qint32(band.bytesPerLine()), OpacityUnknown, bands, [&](int i) {
        const int top = i * kBandRows;
        band.fill(Qt::transparent);
        paintPicture(renderer, band, pixels, top);
        return rowsOf(band, std::min(kBandRows, pixels.height() - top));
    });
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
    for (const QString &key : std::as_const(m_preparing))
        if (picturesInProgress().contains(key))
            picturesInProgress().take(key).wait();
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


QString SvgPicture::storedPath(const QString &source, const QSize &pixels)
{
    return storedPicturePath(source, pixels);
}

void SvgPicture::inBackground(const QString &source, BackgroundJob job, bool beforeFirstFrame)
{
    const QSize pixels = pixelSize();
    const QString key = pictureKey(source, pixels);
    QPixmap ready;
    if (source.isEmpty() || pixels.isEmpty() || picturesInProgress().contains(key) || QPixmapCache::find(key, &ready))
        return;
    m_preparing.append(key);
    auto work = [source, pixels, job] { return job(source, storedPicturePath(source, pixels), pixels); };
    // Before the first frame, on the start's helper thread after what it was
    // handed before; otherwise, or where there is none, on a thread of its own.
    if (beforeFirstFrame) {
        auto task = std::make_shared<std::packaged_task<QImage()>>(work);
        std::shared_future<QImage> result = task->get_future().share();
        if (StartHelper::post([task] { (*task)(); })) {
            picturesInProgress().insert(key, result);
            return;
        }
    }
    picturesInProgress().insert(key, std::async(std::launch::async, work).share());
}

void SvgPicture::prepareInBackground(bool spanish)
{
    inBackground(spanish && !m_spanish.isEmpty() ? m_spanish : m_english,
                 [](const QString &source, const QString &stored, const QSize &pixels) {
                     // A later start finds the picture drawn by an earlier one.
                     QImage image = readStoredPicture(stored, pixels);
                     if (image.isNull()) {
                         image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
                         image.fill(Qt::transparent);
                         QSvgRenderer renderer(source); // the shared renderers belong to the window's thread
                         paintPicture(renderer, image, pixels);
                         writeStoredPicture(stored, image);
                         markOpaque(image);
                     }
                     return image;
                 },
                 true);
}

void SvgPicture::storeForLater(const QString &source)
{
    // Only a band of the picture is held at a time; drawn() waits for the
    // job and reads the stored picture back.
    inBackground(source, [](const QString &picture, const QString &stored, const QSize &pixels) {
        // A picture cut short or with a damaged header is drawn and stored again.
        if (!storedPictureReadable(stored, pixels))
            storePictureInBands(picture, stored, pixels);
        return QImage();
    });
}

QPixmap SvgPicture::drawn(const QString &source, const QSize &pixels, qreal dpr)
{
    // Drawn pictures are kept in the application's bounded pixmap cache, so
    // that switching screens or languages back and forth seldom redraws.
    const QString key = pictureKey(source, pixels);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        QImage image;
        if (picturesInProgress().contains(key))
            image = picturesInProgress().take(key).get();
        // Stored by this start or an earlier one: read back instead of drawn.
        if (image.isNull())
            image = readStoredPicture(storedPicturePath(source, pixels), pixels);
        if (!image.isNull()) {
            cached = QPixmap::fromImage(std::move(image));
            cached.setDevicePixelRatio(dpr);
            QPixmapCache::insert(key, cached);
        }
    }
    if (cached.isNull()) {
        cached = QPixmap(pixels);
        cached.fill(Qt::transparent);
        paintPicture(*rendererFor(source), cached, pixels);
        cached.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, cached);
    }
    return cached;
}

QSize SvgPicture::pixelSize() const
{
    const qreal dpr = devicePixelRatioF();
    return QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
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
    QPainter(this).drawPixmap(0, 0, drawn(m_source, pixelSize(), devicePixelRatioF()));
    paintFocus();

    // Once this frame is out, the picture of the other language is drawn and
    // stored while the program waits for the user, unless an earlier start
    // stored it, so that a language switch only has to read it back. It is
    // not held in memory for a switch that may never come.
    if (!m_twinQueued && !twinSource().isEmpty()) {
        m_twinQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_twinQueued = false;
            const QString twin = twinSource();
            if (twin.isEmpty() || !isVisible())
                return;
            storeForLater(twin);
        });
    }
}
