/*
 * Shows plain text that may act as a button. With a fit width set, paintEvent draws the trimmed
 * lines itself in the font fittedFont() finds, and fittedPixelSize() and fittedTextWidth() report
 * that same result. Otherwise QLabel paints the text. In either case the keyboard ring is drawn
 * last. Clicks from ClickTracker or from KeyboardUse are all emitted as clicked().
 */
#include "app/ui/textlabel.h"

#include "app/ui/keyboarduse.h"
#include "app/ui/screenkit.h"
#include "app/ui/screenkitdetail.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The words of a text, split where it may wrap: at ASCII white space, not at
// a no-break space. (A regular expression would do the same, but compiling
// one costs the first frame more than the whole split.)
QStringList wordsOf(const QString &text)
{
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end so that a word ending the text is closed there. For "a
    // b", i=1 closes "a" and i=3 closes "b". Text that is empty or only blanks gives no words.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || QStringView(u" \t\n\r\f\v").contains(text.at(i));
        if (space && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return words;
}

} // namespace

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

bool TextLabel::isClickable() const
{
    return ClickTracker::isClickable(this);
}

void TextLabel::setFitWidth(double units, double minimumSize, int maxLines)
{
    m_fitWidth = units;
    m_minimumSize = minimumSize;
    m_maxLines = std::max(1, maxLines);
    update();
}

QString TextLabel::shownText() const
{
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

double TextLabel::fitWidthPixels() const
{
    // Panel units times the kit's scale, or plain pixels without a kit. For example, 249 units at
    // scale 1.5 is 373.5 pixels.
    return m_fitWidth * (m_kit ? m_kit->scale() : 1.0);
}

QFont TextLabel::fittedFont() const
{
    QFont f = font();
    // A font sized in points has pixelSize() -1, so it is left as it is, like an unset width or
    // empty text.
    if (m_fitWidth <= 0 || text().isEmpty() || f.pixelSize() <= 0)
        return f;
    const double available = fitWidthPixels();
    // A minimum of 11 units at scale 1.5 gives lround(16.5) = 17 pixels, and never less than 1.
    const int smallest = std::max(1, int(std::lround(m_minimumSize * (m_kit ? m_kit->scale() : 1.0))));
    const bool wrapped = wordWrap() && m_maxLines > 1;
    const QString shown = shownText();
    // A wrapped text can break between words, so only its widest word must fit. Unwrapped text
    // must fit whole line by line.
    const QStringList pieces = wrapped ? wordsOf(shown) : shown.split(QLatin1Char('\n'));
    // Shrink in whole pixels until the widest line (or word, where the text
    // wraps) fits, and a wrapped text takes no more lines than allowed.
    while (f.pixelSize() > smallest) {
        const QFontMetricsF metrics(f);
        double widest = 0;
        for (const QString &piece : pieces)
            widest = std::max(widest, metrics.horizontalAdvance(piece));
        bool fits = widest <= available;
        if (fits && wrapped) {
            // The very tall box lets the height cover every line the wrap produces.
            const double height = metrics.boundingRect(QRectF(0, 0, available, 1e6), Qt::TextWordWrap, shown).height();
            // With 2 lines of 18-pixel spacing, up to 37 pixels are allowed, or the contents
            // height if that is smaller.
            fits = height <= std::min(m_maxLines * metrics.lineSpacing() + 1.0, double(contentsRect().height()));
        }
        if (fits)
            break;
        // At the smallest size the loop ends, and the font is returned even if the text still
        // overflows.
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
    // This measures wrapped text the same way fittedFont() tests it, at the fit width.
    if (wordWrap() && m_maxLines > 1)
        return metrics.boundingRect(QRectF(0, 0, fitWidthPixels(), 1e6), Qt::TextWordWrap, shown).width();
    double widest = 0;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void TextLabel::paintEvent(QPaintEvent *event)
{
    if (m_fitWidth > 0) {
        QPainter painter(this);
        painter.setFont(fittedFont());
        painter.setPen(palette().color(QPalette::WindowText));
        const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        painter.drawText(contentsRect(), flags, shownText());
    } else {
        QLabel::paintEvent(event);
    }
    KeyboardUse::paintRing(this, screenkit_detail::roundedFrame(this));
}

bool TextLabel::event(QEvent *event)
{
    // A keyboard activation recognised on a clickable label becomes a click, and the event is
    // consumed.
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
    // clicked() is emitted only when the tracker accepts this release as the end of the press.
    if (m_click.release(event, this))
        emit clicked();
}
