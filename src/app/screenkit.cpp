/*
 * Lays out widgets from rectangles and font sizes given in design units, all multiplied by one
 * scale, and keeps their accessible names and units in English or Spanish. ScreenBuilder makes the
 * kit's controls (hot spots, SVG pictures, text labels, shapes) and places them through ScreenKit,
 * which remembers each one so that a new scale or language is applied again. The controls share
 * one keyboard-use flag: Tab focus turns on a crimson focus ring, a mouse press turns it off, and
 * Return, Enter or Space click a control that acts. SVG pictures are drawn at device-pixel size
 * into the pixmap cache, and are also kept as raw pixels in the user's cache folder, drawn on
 * worker threads ahead of need. An accessibility factory, installed once, gives every kit control
 * one interface whose role, name and press action follow whether it acts.
 */
#include "app/screenkit.h"

#include "app/safefile.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QTimer>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

namespace {

// Names of the dynamic properties kept on each widget: its rectangle and font size in design
// units, its English and Spanish described names, and for a value label its two units and the unit
// in use now.
const char *const kUnitRect = "velnoraUnitRect";
const char *const kFontUnits = "velnoraFontUnits";
const char *const kNameEnglish = "velnoraNameEn";
const char *const kNameSpanish = "velnoraNameEs";
const char *const kUnitEnglish = "velnoraUnitEn";
const char *const kUnitSpanish = "velnoraUnitEs";
const char *const kValueLabel = "velnoraValueLabel";
const char *const kUnitNow = "velnoraUnit";

// Shared by every control of the kit: set when focus arrives by keyboard, cleared by any mouse
// press, and the focus ring is drawn only while it is set.
bool g_keyboardInUse = false;

// Renderers are used only from the window's thread; worker threads build their own.
QSvgRenderer *rendererFor(const QString &source)
{
    // One renderer per picture file, owned by the application object so that
    // it goes with it.
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer> &renderer = renderers[source];
    // A renderer that has been deleted leaves a null QPointer behind, and a new one is made on the
    // next call.
    if (!renderer)
        renderer = new QSvgRenderer(source, QCoreApplication::instance());
    return renderer;
}

// The largest circle centred in the box; a 40 by 20 box gives a circle of diameter 20 centred at
// (20, 10).
QPainterPath circleIn(const QRectF &box)
{
    const double d = std::min(box.width(), box.height());
    QPainterPath path;
    path.addEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    return path;
}

QPainterPath roundedFrame(const QWidget *widget)
{
    QPainterPath path;
    // The corner radius is 8 pixels, or a quarter of the smaller side when that is less; a 20 by
    // 12 widget gets a radius of 3.
    const double r = std::min(8.0, std::min(widget->width(), widget->height()) / 4.0);
    path.addRoundedRect(QRectF(widget->rect()), r, r);
    return path;
}

} // namespace

// ---- HitShape ----

HitShape HitShape::octagon(double width, double height, double cutX, double cutY)
{
    HitShape shape;
    shape.kind = Octagon;
    shape.size = QSizeF(width, height);
    shape.cut = QSizeF(cutX, cutY);
    return shape;
}

HitShape HitShape::rounded(const QRectF &rect, double radius)
{
    HitShape shape;
    shape.kind = RoundedRect;
    shape.rect = rect;
    shape.radius = radius;
    return shape;
}

QPainterPath HitShape::path(const QRectF &box) const
{
    QPainterPath path;
    switch (kind) {
    case Circle:
        return circleIn(box);
    // The octagon is centred on the box, with its own size, so it may reach past the box; each
    // corner is cut by cx across and cy down.
    case Octagon: {
        const QPointF c = box.center();
        // With size 100 by 60, cut 20 by 10 and centre (50, 30), the top edge runs from x 20 to 80
        // at y 0 and the right edge from y 10 to 50 at x 100.
        const double hw = size.width() / 2, hh = size.height() / 2;
        const double cx = cut.width(), cy = cut.height();
        QPolygonF points;
        points << QPointF(c.x() - hw + cx, c.y() - hh) << QPointF(c.x() + hw - cx, c.y() - hh)
               << QPointF(c.x() + hw, c.y() - hh + cy) << QPointF(c.x() + hw, c.y() + hh - cy)
               << QPointF(c.x() + hw - cx, c.y() + hh) << QPointF(c.x() - hw + cx, c.y() + hh)
               << QPointF(c.x() - hw, c.y() + hh - cy) << QPointF(c.x() - hw, c.y() - hh + cy);
        path.addPolygon(points);
        path.closeSubpath();
        return path;
    }
    case RoundedRect:
        // A rounded shape with an empty rectangle takes the whole box.
        path.addRoundedRect(rect.isEmpty() ? box : rect, radius, radius);
        return path;
    }
    // Any other kind gives an empty path.
    return path;
}

// ---- Keyboard use ----

bool KeyboardUse::activates(const QKeyEvent *event)
{
    // An auto-repeated key does nothing, so holding Space clicks once; the keypad modifier is
    // allowed so that keypad Enter counts, but any other modifier, as in Ctrl+Space, does not act.
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void KeyboardUse::noteFocus(Qt::FocusReason reason)
{
    // Other focus reasons, such as window activation or a popup closing, leave the flag as it was.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        g_keyboardInUse = true;
    else if (reason == Qt::MouseFocusReason)
        g_keyboardInUse = false;
}

void KeyboardUse::noteMouse()
{
    g_keyboardInUse = false;
}

bool KeyboardUse::handle(QWidget *widget, QEvent *event, bool acts)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // A repaint adds or removes the focus ring.
        noteFocus(static_cast<QFocusEvent *>(event)->reason());
        widget->update();
        return false;
    case QEvent::FocusOut:
        widget->update();
        return false;
    case QEvent::KeyPress:
        // True means the key was used as a click and the caller emits clicked(); false lets the
        // widget's own handler see the event.
        if (acts && activates(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool KeyboardUse::ringsShown()
{
    return g_keyboardInUse;
}

void KeyboardUse::paintRing(QWidget *widget, const QPainterPath &outline)
{
    // Only the focused widget gets a ring, and only while the keyboard is in use.
    if (!widget->hasFocus() || !g_keyboardInUse)
        return;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white halo under a crimson line: visible on dark and light artwork.
    const double width = std::max(2.0, std::min(widget->width(), widget->height()) / 22.0);
    painter.setBrush(Qt::NoBrush);
    // The shape is drawn inside its outline so that a mask does not cut it.
    painter.setClipPath(outline);
    painter.setPen(QPen(Qt::white, width * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
    painter.setPen(QPen(QColor(0xDC, 0x14, 0x3C), width * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(outline);
}

// ---- ScreenKit ----

void ScreenKit::setScale(double scale)
{
    if (scale == m_scale)
        return; // every control already stands where this scale puts it
    m_scale = scale;
    // A widget that reads as null is skipped.
    for (const auto &widget : std::as_const(m_placed))
        if (widget)
            apply(widget);
}

void ScreenKit::place(QWidget *widget, const QRectF &units)
{
    // A widget is added to the list the first time it gets either a unit rectangle or a font size,
    // so setScale reaches it; later calls only change its values.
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
    // Left, top and width stay; only the height changes before the widget is placed again.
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
    // Units times scale, rounded to the nearest pixel with halves away from zero: 10.5 units at
    // scale 2 is 21 pixels, 0.25 units at scale 2 is 1.
    return int(std::lround(units * m_scale));
}

QRect ScreenKit::toPixels(const QRectF &units) const
{
    // Each edge is rounded on its own and the size taken from the rounded edges, so neighbours
    // sharing an edge in units share it in pixels; left 0.3 and width 0.4 at scale 5 give left 2
    // and right 4, a width of 2.
    const int left = toPixels(units.left());
    const int top = toPixels(units.top());
    return QRect(left, top, toPixels(units.right()) - left, toPixels(units.bottom()) - top);
}

void ScreenKit::describe(QWidget *widget, const QString &english, const QString &spanish)
{
    // The names are kept on the widget so that setSpanish can give it the other one later.
    widget->setProperty(kNameEnglish, english);
    widget->setProperty(kNameSpanish, spanish);
    if (!m_placed.contains(widget))
        m_placed.append(widget);
    applyLanguage(widget);
}

void ScreenKit::describeValue(QWidget *widget, const QString &english, const QString &spanish,
                              const QString &unitEnglish, const QString &unitSpanish)
{
    widget->setProperty(kValueLabel, true);
    widget->setProperty(kUnitEnglish, unitEnglish);
    widget->setProperty(kUnitSpanish, unitSpanish);
    describe(widget, english, spanish);
}

void ScreenKit::setSpanish(bool spanish)
{
    m_spanish = spanish;
    for (const auto &widget : std::as_const(m_placed))
        if (widget)
            applyLanguage(widget);
}

void ScreenKit::applyLanguage(QWidget *widget) const
{
    const QVariant english = widget->property(kNameEnglish);
    if (!english.isValid())
        return;
    const QString spanish = widget->property(kNameSpanish).toString();
    // The Spanish name is used only when one was given; otherwise the English one stays.
    widget->setAccessibleName(m_spanish && !spanish.isEmpty() ? spanish : english.toString());
    if (widget->property(kValueLabel).toBool()) {
        const QString unitSpanish = widget->property(kUnitSpanish).toString();
        // The unit in use is read by the accessibility interface when it reads out the label's
        // value.
        widget->setProperty(kUnitNow, m_spanish && !unitSpanish.isEmpty() ? unitSpanish
                                                                          : widget->property(kUnitEnglish).toString());
    }
}

QList<QWidget *> ScreenKit::orderTabs(QWidget *panel)
{
    QList<QWidget *> stops;
    // Only direct children that take Tab focus are ordered; ClickTracker gives Tab focus to
    // clickable controls.
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->focusPolicy() & Qt::TabFocus)
            stops.append(child);
    auto centre = [](const QWidget *w) { return QRectF(w->geometry()).center(); };
    // The stable sort keeps the order of creation for controls at the same height.
    std::stable_sort(stops.begin(), stops.end(), [&](QWidget *a, QWidget *b) { return centre(a).y() < centre(b).y(); });
    // Controls whose centres lie within a third of the smaller one's height
    // form a row, read left to right.
    QList<QWidget *> ordered;
    int i = 0;
    while (i < stops.size()) {
        int j = i + 1;
        const double top = centre(stops[i]).y();
        // A row is everything whose centre lies within the band below the first control's centre:
        // a third of that control's height, at least 8 pixels; a first control 30 pixels tall
        // takes in centres up to 10 pixels lower.
        const double band = std::max(8.0, stops[i]->height() / 3.0);
        while (j < stops.size() && centre(stops[j]).y() - top <= band)
            ++j;
        QList<QWidget *> row = stops.mid(i, j - i);
        std::stable_sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) { return centre(a).x() < centre(b).x(); });
        ordered += row;
        i = j;
    }
    // Each control is chained after the one before, so Tab follows rows top to bottom, each row
    // left to right.
    for (int k = 1; k < ordered.size(); ++k)
        QWidget::setTabOrder(ordered[k - 1], ordered[k]);
    return ordered;
}

void ScreenKit::apply(QWidget *widget) const
{
    const QVariant rect = widget->property(kUnitRect);
    if (rect.isValid())
        widget->setGeometry(toPixels(rect.toRectF()));
    const QVariant size = widget->property(kFontUnits);
    if (size.isValid()) {
        QFont font = widget->font();
        // The pixel size is at least 1, since a size of 0 would not be a valid pixel size.
        font.setPixelSize(std::max(1, toPixels(size.toDouble())));
        widget->setFont(font);
    }
    widget->update();
}

// ---- ClickTracker ----

void ClickTracker::setClickable(QWidget *widget, bool clickable)
{
    // A control that does not act lets mouse events through to what lies beneath it, and this
    // attribute is also what isClickable reads.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
    widget->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A control that acts takes the keyboard with Tab.
    widget->setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
}

void ClickTracker::press(const QMouseEvent *event)
{
    // Only a left-button press counts toward a click.
    m_pressed = event->button() == Qt::LeftButton;
}

bool ClickTracker::isClickable(const QWidget *widget)
{
    return !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ClickTracker::release(const QMouseEvent *event, const QWidget *widget)
{
    // A click needs the left button pressed and released inside the widget; dragging out before
    // release cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                    && widget->rect().contains(event->position().toPoint());
    m_pressed = false;
    return click;
}

// ---- HotSpot ----

HotSpot::HotSpot(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The hot spot draws nothing of its own, only the focus ring over the artwork beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
}

void HotSpot::setHitShape(const QPainterPath &unitsInBox, const QSizeF &unitsBox)
{
    m_shape = unitsInBox;
    m_box = unitsBox;
    // The mask limits the widget to its shape, so clicks outside the shape reach the widgets
    // below.
    setMask(QRegion(pixelShape().toFillPolygon().toPolygon()));
    update();
}

QPainterPath HotSpot::pixelShape() const
{
    // Without a shape, the hot spot answers within the largest circle of its rectangle.
    if (m_shape.isEmpty() || m_box.isEmpty())
        return circleIn(QRectF(rect()));
    QTransform toPixels;
    // The shape is kept in units of its box and scaled to the widget's current size; a 50 by 50
    // unit box on a 100 by 100 pixel widget doubles it.
    toPixels.scale(width() / m_box.width(), height() / m_box.height());
    return toPixels.map(m_shape);
}

bool HotSpot::answersAt(const QPointF &pos) const
{
    return pixelShape().contains(pos);
}

void HotSpot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size means a new pixel shape, so the mask is rebuilt.
    setMask(QRegion(pixelShape().toFillPolygon().toPolygon()));
}

void HotSpot::paintEvent(QPaintEvent *)
{
    KeyboardUse::paintRing(this, pixelShape());
}

void HotSpot::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
    // A repaint removes the focus ring now that the mouse is in use.
    if (hasFocus())
        update();
    // The press is tested against the exact shape, since the mask is built from its polygon
    // approximation.
    m_pressed = event->button() == Qt::LeftButton && answersAt(event->position());
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && answersAt(event->position());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

bool HotSpot::event(QEvent *event)
{
    // A hot spot always acts, so Return, Enter or Space click it whenever it has focus.
    if (KeyboardUse::handle(this, event, true)) {
        emit clicked();
        return true;
    }
    return QWidget::event(event);
}

// ---- ClickableWidget ----

ClickableWidget::ClickableWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The widget starts out letting mouse events through and taking no Tab focus until it is made
    // clickable.
    setClickable(false);
}

void ClickableWidget::setClickable(bool clickable)
{
    m_click.setClickable(this, clickable);
}

bool ClickableWidget::isClickable() const
{
    return ClickTracker::isClickable(this);
}

void ClickableWidget::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
    m_click.press(event);
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, this))
        emit clicked();
}

bool ClickableWidget::event(QEvent *event)
{
    // The keys click only while the widget is clickable.
    if (KeyboardUse::handle(this, event, isClickable())) {
        emit clicked();
        return true;
    }
    return QWidget::event(event);
}

void ClickableWidget::paintFocus()
{
    KeyboardUse::paintRing(this, roundedFrame(this));
}

// ---- SvgPicture ----

SvgPicture::SvgPicture(const QString &source, QWidget *parent)
    : ClickableWidget(parent), m_source(source), m_english(source)
{
}

namespace {

QString pictureKey(const QString &source, const QSize &pixels)
{
    // The key holds both the source and the pixel size, so the same picture at another size is a
    // separate entry.
    return QStringLiteral("velnora:%1:%2x%3").arg(source).arg(pixels.width()).arg(pixels.height());
}

// A picture as drawn by an earlier start (the first screen's, and the other
// language's twin of each screen shown): a small header and the raw pixels,
// in the user's cache folder. The name holds a digest of the picture file,
// its size and the toolkit's version, so any change makes a new one.
constexpr char kStoredMagic[8] = {'V', 'E', 'L', 'P', 'I', 'C', '1', '\0'};
// 20 bytes: the eight-byte mark, then width, height and bytes per line as 32-bit fields.
constexpr qint64 kStoredHeader = 8 + 3 * 4;

QString storedPicturePath(const QString &source, const QSize &pixels)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // The digest covers the file's contents, its path, the pixel size and the Qt version; its
    // first 32 hex digits name the stored file in a velnora folder of the cache location.
    digest.addData(file.readAll());
    digest.addData(QStringLiteral("%1:%2x%3:%4").arg(source).arg(pixels.width()).arg(pixels.height())
                       .arg(QLatin1String(qVersion())).toUtf8());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // An empty path means nothing can be stored: storedPictureFits rejects it and writeStored does
    // nothing.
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
    // For 100 by 50 pixels the file must be 20 + 100 * 50 * 4 = 20020 bytes.
    const qint64 expected = kStoredHeader + qint64(pixels.width()) * pixels.height() * 4;
    return !path.isEmpty() && !info.isSymLink() && info.isFile() && info.size() == expected;
}

QImage readStoredPicture(const QString &path, const QSize &pixels)
{
    if (!storedPictureFits(path, pixels))
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(kStoredHeader);
    // The three fields follow the mark and are read in QDataStream's default big-endian order.
    QDataStream fields(header.mid(8));
    qint32 width = 0, height = 0, bytesPerLine = 0;
    fields >> width >> height >> bytesPerLine;
    // A file from another layout, such as another size or row stride, is not used.
    if (header.size() != kStoredHeader || !header.startsWith(QByteArray(kStoredMagic, 8)) || width != pixels.width()
        || height != pixels.height() || bytesPerLine != image.bytesPerLine())
        return {};
    // The pixels are read straight into the image's memory, with no copy between.
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    return image;
}

// Writes a stored picture: the header, then its rows in `parts` pieces as
// rows(0), rows(1), ... gives them, each written as it comes rather than
// first copied after the header. A picture that cannot be kept is drawn
// again next time.
void writeStored(const QString &path, const QSize &pixels, qint32 bytesPerLine, int parts,
                 const std::function<QByteArrayView(int)> &rows)
{
    // Without the cache folder nothing is written, and the picture is drawn again on the next
    // start.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QByteArray header(kStoredMagic, 8);
    QDataStream fields(&header, QIODevice::Append);
    fields << qint32(pixels.width()) << qint32(pixels.height()) << bytesPerLine;
    // Piece 0 is the header, and piece i after it is the rows' piece i - 1.
    safefile::writeFile(path, 1 + parts, [&](int i) { return i == 0 ? QByteArrayView(header) : rows(i - 1); });
}

QByteArrayView rowsOf(const QImage &image, int count)
{
    // A view of the image's first rows, not a copy; the image must outlive its use.
    return QByteArrayView(reinterpret_cast<const char *>(image.constBits()), qsizetype(image.bytesPerLine()) * count);
}

void writeStoredPicture(const QString &path, const QImage &image)
{
    // The whole picture is written as one piece.
    writeStored(path, image.size(), qint32(image.bytesPerLine()), 1,
                [&image](int) { return rowsOf(image, image.height()); });
}

// Draws a picture of the given pixel size onto a device that holds the rows
// from `top` down (the whole picture where the device is as tall).
void paintPicture(QSvgRenderer &renderer, QPaintDevice &device, const QSize &pixels, int top = 0)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the drawing up by top pixels puts rows top onwards at the top of the device.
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
    // The number of bands is rounded up: a height of 150 gives 3 bands of 64, 64 and 22 rows; the
    // band has the picture's width, so its row stride matches the header.
    const int bands = (pixels.height() + kBandRows - 1) / kBandRows;
    writeStored(path, pixels, qint32(band.bytesPerLine()), bands, [&](int i) {
        const int top = i * kBandRows;
        // The band is reused, so each is cleared before drawing or the last band's pixels would
        // show through.
        band.fill(Qt::transparent);
        paintPicture(renderer, band, pixels, top);
        // The last band gives only the rows left in the picture.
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

// The destructor takes each pending job of this control out of the map and waits for it; a job's
// stored file, if written, stays for a later start.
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
    // The same source does not repaint.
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
    // Without a Spanish source the English one is shown in both languages.
    setSource(spanish && !m_spanish.isEmpty() ? m_spanish : m_english);
}


QString SvgPicture::storedPath(const QString &source, const QSize &pixels)
{
    return storedPicturePath(source, pixels);
}

void SvgPicture::inBackground(const QString &source, BackgroundJob job)
{
    const QSize pixels = pixelSize();
    const QString key = pictureKey(source, pixels);
    QPixmap ready;
    // Nothing starts for an empty source, a zero size, a job already running for this key, or a
    // picture already in the pixmap cache.
    if (source.isEmpty() || pixels.isEmpty() || picturesInProgress().contains(key) || QPixmapCache::find(key, &ready))
        return;
    m_preparing.append(key);
    // std::launch::async runs the job on its own thread; share() makes the future copyable so it
    // can be kept in the map and waited on by drawn() or the destructor.
    picturesInProgress().insert(key, std::async(std::launch::async, [source, pixels, job] {
        return job(source, storedPicturePath(source, pixels), pixels);
    }).share());
}

void SvgPicture::prepareInBackground(bool spanish)
{
    inBackground(spanish && !m_spanish.isEmpty() ? m_spanish : m_english,
                 [](const QString &source, const QString &stored, const QSize &pixels) {
                     // A later start finds the picture drawn by an earlier one.
                     QImage image = readStoredPicture(stored, pixels);
                     if (!image.isNull())
                         return image;
                     image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
                     image.fill(Qt::transparent);
                     QSvgRenderer renderer(source); // the shared renderers belong to the window's thread
                     paintPicture(renderer, image, pixels);
                     // A picture that cannot be stored is still returned for this start.
                     writeStoredPicture(stored, image);
                     return image;
                 });
}

void SvgPicture::storeForLater(const QString &source)
{
    // Only a band of the picture is held at a time; drawn() waits for the
    // job and reads the stored picture back.
    inBackground(source, [](const QString &picture, const QString &stored, const QSize &pixels) {
        // A picture already stored is not drawn again; the null image returned makes drawn() read
        // the stored file.
        if (!storedPictureFits(stored, pixels))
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
        // get() waits for a job still running; take removes it so it is not waited on twice.
        if (picturesInProgress().contains(key))
            image = picturesInProgress().take(key).get();
        // Stored by this start or an earlier one: read back instead of drawn.
        if (image.isNull())
            image = readStoredPicture(storedPicturePath(source, pixels), pixels);
        if (!image.isNull()) {
            cached = QPixmap::fromImage(std::move(image));
            // The pixmap is in device pixels; the ratio makes it paint at the widget's logical
            // size.
            cached.setDevicePixelRatio(dpr);
            QPixmapCache::insert(key, cached);
        }
    }
    // When nothing was cached, pending or stored, the picture is drawn here on the window's thread
    // with the shared renderer.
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
    // Rounded up so the picture covers the widget: 101 logical pixels at ratio 1.5 is 151.5, drawn
    // as 152.
    return QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
}

QString SvgPicture::twinSource() const
{
    if (m_spanish.isEmpty())
        return {};
    // The twin is the other language's picture; a control with no Spanish source has none.
    return m_source == m_spanish ? m_english : m_spanish;
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    // A control without a picture or with no area draws nothing, not even its focus ring.
    if (m_source.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QPainter(this).drawPixmap(0, 0, drawn(m_source, pixelSize(), devicePixelRatioF()));
    paintFocus();

    // Once this frame is out, the picture of the other language is drawn and
    // stored while the program waits for the user, unless an earlier start
    // stored it, so that a language switch only has to read it back. It is
    // not held in memory for a switch that may never come.
    if (!m_twinQueued && !twinSource().isEmpty()) {
        // The flag keeps repeated paints from queuing more than one timer.
        m_twinQueued = true;
        // A zero timeout runs after control returns to the event loop, so this frame is shown
        // first; with this as context the call is dropped if the control is destroyed.
        QTimer::singleShot(0, this, [this] {
            m_twinQueued = false;
            const QString twin = twinSource();
            // The source or visibility may have changed while the call waited, so both are checked
            // again.
            if (twin.isEmpty() || !isVisible())
                return;
            storeForLater(twin);
        });
    }
}

// ---- TextLabel ----

TextLabel::TextLabel(QWidget *parent) : QLabel(parent)
{
    // Text is shown as typed, never as markup.
    setTextFormat(Qt::PlainText);
    // A label that is not a button lets clicks through to the hot spots below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::setTextColor(const QColor &color)
{
    QPalette p = palette();
    // Both roles are set so the colour holds whichever one the style draws text with.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextLabel::setClickable(bool clickable)
{
    m_click.setClickable(this, clickable);
}

bool TextLabel::isClickable() const
{
    return ClickTracker::isClickable(this);
}

void TextLabel::setFitWidth(double units, double minimumSize, int maxLines)
{
    m_fitWidth = units;
    m_minimumSize = minimumSize;
    // At least one line is allowed.
    m_maxLines = std::max(1, maxLines);
    update();
}

QString TextLabel::shownText() const
{
    // Spaces at the ends of each line are dropped before measuring and drawing.
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

double TextLabel::fitWidthPixels() const
{
    // Without a kit the fit width is taken as pixels.
    return m_fitWidth * (m_kit ? m_kit->scale() : 1.0);
}

QFont TextLabel::fittedFont() const
{
    QFont f = font();
    // No fitting without a fit width or text, or when the font has no pixel size set.
    if (m_fitWidth <= 0 || text().isEmpty() || f.pixelSize() <= 0)
        return f;
    const double available = fitWidthPixels();
    // The smallest size is in units too, scaled and rounded, at least 1 pixel.
    const int smallest = std::max(1, int(std::lround(m_minimumSize * (m_kit ? m_kit->scale() : 1.0))));
    const bool wrapped = wordWrap() && m_maxLines > 1;
    const QString shown = shownText();
    // Shrink in whole pixels until the widest line (or word, where the text
    // wraps) fits, and a wrapped text takes no more lines than allowed.
    while (f.pixelSize() > smallest) {
        const QFontMetricsF metrics(f);
        double widest = 0;
        // With wrapping the widest word must fit, since lines break between words; without it the
        // widest line must.
        const QStringList pieces = wrapped ? shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                           : shown.split(QLatin1Char('\n'));
        for (const QString &piece : pieces)
            widest = std::max(widest, metrics.horizontalAdvance(piece));
        bool fits = widest <= available;
        if (fits && wrapped) {
            const double height = metrics.boundingRect(QRectF(0, 0, available, 1e6), Qt::TextWordWrap, shown).height();
            // With a line spacing of 14 and two lines allowed, the text may be 29 pixels tall, or
            // less if the label itself is shorter.
            fits = height <= std::min(m_maxLines * metrics.lineSpacing() + 1.0, double(contentsRect().height()));
        }
        if (fits)
            break;
        // At the smallest size the loop stops and that size is used even if the text still does
        // not fit.
        f.setPixelSize(f.pixelSize() - 1);
    }
    return f;
}

int TextLabel::fittedPixelSize() const
{
    return fittedFont().pixelSize();
}

double TextLabel::fittedTextWidth() const
{
    const QFontMetricsF metrics(fittedFont());
    const QString shown = shownText();
    // A wrapped text is as wide as its widest line broken at the fit width.
    if (wordWrap() && m_maxLines > 1)
        return metrics.boundingRect(QRectF(0, 0, fitWidthPixels(), 1e6), Qt::TextWordWrap, shown).width();
    double widest = 0;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void TextLabel::paintEvent(QPaintEvent *event)
{
    // A label with a fit width is drawn by hand with the fitted font; others are drawn by QLabel
    // at their set size.
    if (m_fitWidth > 0) {
        QPainter painter(this);
        painter.setFont(fittedFont());
        painter.setPen(palette().color(QPalette::WindowText));
        // The text keeps the label's alignment, and wraps only if the label does.
        const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        painter.drawText(contentsRect(), flags, shownText());
    } else {
        QLabel::paintEvent(event);
    }
    KeyboardUse::paintRing(this, roundedFrame(this));
}

bool TextLabel::event(QEvent *event)
{
    if (KeyboardUse::handle(this, event, isClickable())) {
        emit clicked();
        return true;
    }
    return QLabel::event(event);
}

void TextLabel::mousePressEvent(QMouseEvent *event)
{
    KeyboardUse::noteMouse();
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
    // The outline width is in units; without a kit it is taken as pixels.
    const double pen = m_outlineWidth * scale;
    if (m_outline.isValid() && pen > 0)
        painter.setPen(QPen(m_outline, pen));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    // The box is inset by half the pen so the stroke stays inside the widget: a 4-pixel pen on a
    // 40 by 40 widget draws in (2, 2, 36, 36).
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    if (m_kind == Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
    // The painter is ended first because paintFocus opens its own painter on the same widget.
    painter.end();
    paintFocus();
}


// ---- ScreenBuilder ----

HotSpot *ScreenBuilder::hotSpot(const QString &name, const QRectF &units, const HitShape &shape)
{
    auto *spot = new HotSpot(m_panel);
    spot->setObjectName(name);
    // The widget covers the box and the drawn shape (an octagon may reach
    // past the box); only the shape answers.
    const QPainterPath path = shape.path(units);
    // The hot spot is placed over the box together with the shape's bounding rectangle.
    const QRectF area = units.united(path.boundingRect());
    m_kit.place(spot, area);
    // The shape is moved so that the area's top left becomes its origin, with the area's size as
    // its box, which is how pixelShape scales it.
    spot->setHitShape(path.translated(-area.topLeft()), area.size());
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
    label->setKit(&m_kit);
    QFont font(family);
    // Only the family is taken here; the pixel size comes from setFontSize below.
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setText(text);
    m_kit.place(label, units);
    // The font size is set after placing, and apply then turns it into pixels at the current
    // scale.
    m_kit.setFontSize(label, size);
    return label;
}

Shape *ScreenBuilder::ring(const QString &name, const QRectF &units, const QColor &color, double width)
{
    // An invalid fill colour leaves the circle unfilled, so only its outline shows; rings start
    // hidden.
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


// ---- Accessibility ----

namespace {

// One interface for every control of the kit: a button where it acts, a
// picture or a text where it only shows; its name is the described name in
// the current language, followed by the value and unit for a value label.
class KitAccessible : public QAccessibleWidget
{
public:
    // The role given here is overridden by role() below.
    explicit KitAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // A hot spot always acts; a text label or clickable widget acts only while it is clickable.
    bool acts() const
    {
        if (qobject_cast<const HotSpot *>(widget()))
            return true;
        if (auto *label = qobject_cast<const TextLabel *>(widget()))
            return label->isClickable();
        if (auto *clickable = qobject_cast<const ClickableWidget *>(widget()))
            return clickable->isClickable();
        return false;
    }

    QAccessible::Role role() const override
    {
        if (acts())
            return QAccessible::Button;
        if (qobject_cast<const TextLabel *>(widget()))
            return QAccessible::StaticText;
        return QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // A control that is not a label is read by its described name alone; a label without one
        // is read by its text.
        const QString name = widget()->accessibleName();
        auto *label = qobject_cast<const TextLabel *>(widget());
        if (!label)
            return name;
        if (name.isEmpty())
            return label->text();
        if (!widget()->property(kValueLabel).toBool())
            return name;
        // A value label reads name, value and unit joined by spaces, such as "Speed 12 km/h"; the
        // unit is left out when there is no value.
        QStringList parts{name};
        const QString value = label->text().simplified();
        if (!value.isEmpty()) {
            parts << value;
            const QString unit = widget()->property(kUnitNow).toString();
            if (!unit.isEmpty())
                parts << unit;
        }
        return parts.join(QLatin1Char(' '));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only a control that acts is offered as focusable.
        s.focusable = acts();
        return s;
    }

    QStringList actionNames() const override
    {
        return acts() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        // The click is queued, so clicked() is emitted after the accessibility call returns.
        if (acts() && action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // Space is reported as the key, which KeyboardUse::activates accepts along with Return and
        // Enter.
        return acts() && action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

QAccessibleInterface *kitAccessibleFactory(const QString &className, QObject *object)
{
    // Only widgets get an interface from this factory.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("HotSpot") || className == QLatin1String("TextLabel")
        || className == QLatin1String("SvgPicture") || className == QLatin1String("Shape")
        || className == QLatin1String("ClickableWidget"))
        return new KitAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installScreenAccessibility()
{
    // The factory is installed at most once however often this is called.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(kitAccessibleFactory);
}
