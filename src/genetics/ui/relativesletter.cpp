/*
 * Builds the letter for relatives as a list of blocks, lays them out on one A4 page, and returns
 * the result as PDF bytes in memory or writes it to a file. relativesLetterContent decides whether
 * a letter is made and what it says. relativesLetterPdf sets up the page and lets LetterLayout
 * measure and shrink the blocks before any painting starts. writeRelativesLetter hands the bytes
 * to safefile. Errors travel through the optional error string, and an empty result tells the
 * caller that one was set.
 */
#include "genetics/ui/relativesletter.h"

#include "app/core/safefile.h"
#include "app/core/texts.h"
#include "app/core/version.h"
#include "genetics/core/familyfile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace genetics {

namespace {

// The palette of the patient report, so that the papers of the program look
// alike.
const QColor DarkBlue(0x1B, 0x2F, 0x5E);
const QColor Crimson(0xDC, 0x14, 0x3C);
const QColor SoftText(0x4A, 0x5F, 0x8C);
const QColor PaleLine(0xC9, 0xD6, 0xEA);
const QColor PaleFill(0xEE, 0xF3, 0xFA);
const QColor WritingLine(0xA8, 0xB8, 0xD2);

// Sets *error only when a pointer is given and returns false, so a caller can write return
// fail(...).
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Lays the blocks out down one page and paints them. Everything is measured
// first at the full size; should the blocks not fit (a very long variant
// name), every size shrinks in steps until they do: the letter is one page.
class LetterLayout
{
public:
    // m_points turns points into device pixels; at the 300 dpi the PDF uses, one point is 300 / 72
    // ≈ 4.17 pixels. The area has the paint rect's size at origin 0,0, and every block is placed
    // in it. The blocks are held by reference, so the vector must outlive the layout.
    LetterLayout(QPagedPaintDevice &device, const std::vector<LetterBlock> &blocks)
        : m_device(device), m_blocks(blocks)
    {
        m_points = device.logicalDpiY() / 72.0;
        const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        m_area = QRectF(0, 0, paint.width(), paint.height());
    }

    // Tries the scales 1.0, 0.95, 0.90 and so on, and keeps the first at which the blocks fit
    // above the footer. Both the blocks and the footer shrink with the scale, since every size
    // goes through pt. If no scale above MinScale fits, it settles at MinScale whether or not the
    // blocks then fit. It must run before paint, or paint draws at the default scale of 1.
    void fit()
    {
        for (m_scale = 1.0; m_scale > MinScale; m_scale -= 0.05) {
            if (contentHeight() <= m_area.height() - footerHeight())
                return;
        }
        m_scale = MinScale;
    }

    // y is the top of the next block and grows by the room before each block and by its height, in
    // the same steps contentHeight sums. The footer does not move y: paintFooter pins it to the
    // foot of the page.
    void paint(QPainter &painter)
    {
        double y = 0;
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            const LetterBlock &b = m_blocks[i];
            if (b.kind == LetterBlock::Footer) {
                paintFooter(painter, b);
                continue;
            }
            y += before(i);
            paintBlock(painter, b, y);
            y += height(b);
        }
    }

private:
    // The smallest scale fit goes to: half the design sizes. BulletIndent is in points and is the
    // room left of a bullet's text for its dot.
    static constexpr double MinScale = 0.5;
    static constexpr double BulletIndent = 14;

    // For example, at 300 dpi and a scale of 0.9, 11 pt is 11 × 4.17 × 0.9 ≈ 41.25 pixels.
    double pt(double points) const { return points * m_points * m_scale; }

    QFont font(double points, bool bold = false) const
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        // The size is rounded to whole pixels and is at least 1, so a small scale never gives a
        // zero size.
        f.setPixelSize(std::max(1, int(std::lround(pt(points)))));
        f.setBold(bold);
        // No ligatures, so that text copied from the PDF reads letter for
        // letter; outlines as designed (the reader scales the page).
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    QFont titleFont() const { return font(18, true); }
    QFont headingFont() const { return font(13, true); }
    QFont bodyFont() const { return font(11); }
    QFont captionFont() const { return font(9.5); }
    QFont variantFont() const { return font(14, true); }
    QFont footerFont() const { return font(8.5); }

    // Measured with the device's own metrics, so the height matches what the painter draws there.
    // The 1e7 height is only a bound, large enough that the text is never cut.
    double textHeight(const QString &text, const QFont &f, double width, int flags = Qt::TextWordWrap) const
    {
        const QFontMetricsF metrics(f, &m_device);
        return metrics.boundingRect(QRectF(0, 0, width, 1e7), flags, text).height();
    }

    // A variant's name has no spaces to break at: it wraps anywhere.
    static constexpr int VariantFlags = Qt::TextWrapAnywhere;

    double width() const { return m_area.width(); }
    double boxPadding() const { return pt(9); }
    double titlePadding() const { return pt(12); }

    // The room above block i.
    double before(std::size_t i) const
    {
        if (i == 0)
            return 0;
        switch (m_blocks[i].kind) {
        case LetterBlock::Heading: return pt(14);
        case LetterBlock::Variant: return pt(7);
        case LetterBlock::Contact: return pt(14);
        case LetterBlock::Bullet: return m_blocks[i - 1].kind == LetterBlock::Bullet ? pt(3.5) : pt(5);
        default: return m_blocks[i - 1].kind == LetterBlock::Title ? pt(16) : pt(8);
        }
    }

    // Every block's height must agree with what paintBlock draws. A title counts its padding above
    // and below plus the 3 pt crimson stripe. A variant box counts both paddings, the caption, a 3
    // pt gap and the name, wrapped to the width left after the 4 pt bar and the padding on each
    // side. A footer counts 0 here because it is placed apart from the other blocks.
    double height(const LetterBlock &b) const
    {
        switch (b.kind) {
        case LetterBlock::Title:
            return textHeight(b.text, titleFont(), width() - 2 * titlePadding()) + 2 * titlePadding() + pt(3);
        case LetterBlock::Heading: return textHeight(b.text, headingFont(), width()) + pt(4);
        case LetterBlock::Paragraph: return textHeight(b.text, bodyFont(), width());
        case LetterBlock::Bullet: return textHeight(b.text, bodyFont(), width() - pt(BulletIndent));
        case LetterBlock::Variant: {
            const double inner = width() - 2 * boxPadding() - pt(4);
            return boxPadding() + textHeight(b.text, captionFont(), inner) + pt(3)
                   + textHeight(b.detail, variantFont(), inner, VariantFlags) + boxPadding();
        }
        // 48 pt of room under the caption for the two writing lines, which paintBlock draws at 22
        // pt and 44 pt.
        case LetterBlock::Contact: return textHeight(b.text, captionFont(), width()) + pt(48);
        case LetterBlock::Footer: return 0;
        }
        return 0;
    }

    double contentHeight() const
    {
        double sum = 0;
        for (std::size_t i = 0; i < m_blocks.size(); ++i)
            sum += before(i) + height(m_blocks[i]);
        return sum;
    }

    // The first footer's wrapped text plus 16 pt: 8 pt above the rule, 4 pt between the rule and
    // the text, and the rest below. It is 0 when there is no footer.
    double footerHeight() const
    {
        for (const LetterBlock &b : m_blocks)
            if (b.kind == LetterBlock::Footer)
                return textHeight(b.text, footerFont(), width()) + pt(16);
        return 0;
    }

    void paintBlock(QPainter &painter, const LetterBlock &b, double y)
    {
        // Takes h from height so the painted size is the measured one.
        const double h = height(b);
        switch (b.kind) {
        case LetterBlock::Title: {
            const QRectF band(0, y, width(), h - pt(3));
            painter.fillRect(band, DarkBlue);
            painter.fillRect(QRectF(0, band.bottom(), width(), pt(3)), Crimson);
            painter.setPen(Qt::white);
            painter.setFont(titleFont());
            painter.drawText(band.adjusted(titlePadding(), 0, -titlePadding(), 0),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, b.text);
            return;
        }
        case LetterBlock::Heading: {
            painter.setPen(Crimson);
            painter.setFont(headingFont());
            const QRectF rect(0, y, width(), h);
            // The rule goes 2 pt under the last line actually drawn, not at the bottom of the
            // block; the 4 pt added in height leaves room for it.
            const QRectF used = painter.boundingRect(rect, Qt::TextWordWrap, b.text);
            painter.drawText(rect, Qt::TextWordWrap, b.text);
            painter.setPen(QPen(PaleLine, pt(0.8)));
            painter.drawLine(QPointF(0, used.bottom() + pt(2)), QPointF(width(), used.bottom() + pt(2)));
            return;
        }
        case LetterBlock::Paragraph:
            painter.setPen(DarkBlue);
            painter.setFont(bodyFont());
            painter.drawText(QRectF(0, y, width(), h), Qt::TextWordWrap, b.text);
            return;
        case LetterBlock::Bullet: {
            painter.setPen(DarkBlue);
            painter.setFont(bodyFont());
            // A round dot drawn, not a character: it stays out of the text a
            // reader copies.
            const QFontMetricsF metrics(bodyFont(), &m_device);
            const double r = pt(1.8);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Crimson);
            // The dot's centre sits half an x-height above the baseline of the first line, in the
            // middle of its lowercase letters. save and restore keep the text's pen and font for
            // the drawText that follows.
            painter.drawEllipse(QPointF(pt(4) + r, y + metrics.ascent() - metrics.xHeight() / 2), r, r);
            painter.restore();
            painter.drawText(QRectF(pt(BulletIndent), y, width() - pt(BulletIndent), h), Qt::TextWordWrap, b.text);
            return;
        }
        case LetterBlock::Variant: {
            const QRectF box(0, y, width(), h);
            painter.fillRect(box, PaleFill);
            painter.fillRect(QRectF(0, y, pt(4), h), Crimson);
            const double left = pt(4) + boxPadding();
            // This is the same inner width that height uses for the variant box: 4 pt for the bar
            // plus padding on both sides.
            const double inner = width() - left - boxPadding();
            painter.setPen(SoftText);
            painter.setFont(captionFont());
            // The name goes 3 pt below the caption's measured height, as height assumes.
            const double caption = textHeight(b.text, captionFont(), inner);
            painter.drawText(QRectF(left, y + boxPadding(), inner, caption), Qt::TextWordWrap, b.text);
            painter.setPen(DarkBlue);
            painter.setFont(variantFont());
            painter.drawText(QRectF(left, y + boxPadding() + caption + pt(3), inner, h), VariantFlags, b.detail);
            return;
        }
        case LetterBlock::Contact: {
            painter.setPen(SoftText);
            painter.setFont(captionFont());
            const double caption = textHeight(b.text, captionFont(), width());
            painter.drawText(QRectF(0, y, width(), caption), Qt::TextWordWrap, b.text);
            painter.setPen(QPen(WritingLine, pt(0.7)));
            // Both lines sit inside the 48 pt that height reserves under the caption.
            for (double line : {caption + pt(22), caption + pt(44)})
                painter.drawLine(QPointF(0, y + line), QPointF(width(), y + line));
            return;
        }
        case LetterBlock::Footer:
            return;
        }
    }

    void paintFooter(QPainter &painter, const LetterBlock &b)
    {
        // The footer's top is the page's foot less footerHeight plus 8 pt. The rule is drawn there
        // and the text 4 pt below it, down to the bottom of the page.
        const double top = m_area.height() - footerHeight() + pt(8);
        painter.setPen(QPen(PaleLine, pt(0.8)));
        painter.drawLine(QPointF(0, top), QPointF(width(), top));
        painter.setPen(SoftText);
        painter.setFont(footerFont());
        painter.drawText(QRectF(0, top + pt(4), width(), m_area.height() - top - pt(4)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, b.text);
    }

    QPagedPaintDevice &m_device;
    const std::vector<LetterBlock> &m_blocks;
    // Device pixels per point.
    double m_points = 1; // device pixels per point
    // The factor fit chose, between MinScale and 1; every size goes through pt and so scales with
    // it.
    double m_scale = 1;
    QRectF m_area;
};

} // namespace

// Refuses first when allowsCascade rejects the variant's class. It then refuses when the name is
// empty and no variant was found. A name of only whitespace counts as empty after simplified().
// With no name but a variant found, the letter uses the unnamed intro and test texts and has no
// variant box.
std::vector<LetterBlock> relativesLetterContent(const Family &family, const Language &language, QString *error)
{
    if (!allowsCascade(family.variantClass)) {
        fail(error, language.text(TextId::LetterRefusedUncertain));
        return {};
    }
    const QString variant = family.variantName.simplified();
    if (variant.isEmpty() && !family.variantFound()) {
        fail(error, language.text(TextId::LetterRefusedNoVariant));
        return {};
    }
    auto text = [&](TextId id) { return language.text(id); };
    using B = LetterBlock;
    std::vector<LetterBlock> blocks;
    blocks.push_back({B::Title, text(TextId::LetterTitle), {}});
    blocks.push_back({B::Paragraph,
                      variant.isEmpty() ? text(TextId::LetterIntroUnnamed) : text(TextId::LetterIntroNamed).arg(variant),
                      {}});
    blocks.push_back({B::Paragraph, text(TextId::LetterAboutFabry), {}});
    blocks.push_back({B::Heading, text(TextId::LetterInheritanceHeading), {}});
    // The four inheritance points, always in this order.
    for (TextId id : {TextId::LetterInheritX, TextId::LetterInheritFather, TextId::LetterInheritMother,
                      TextId::LetterInheritWomen})
        blocks.push_back({B::Bullet, text(id), {}});
    blocks.push_back({B::Heading, text(TextId::LetterYouHeading), {}});
    blocks.push_back({B::Paragraph, text(TextId::LetterYou), {}});
    blocks.push_back({B::Heading, text(TextId::LetterTestHeading), {}});
    if (variant.isEmpty()) {
        blocks.push_back({B::Paragraph, text(TextId::LetterTestUnnamed), {}});
    } else {
        blocks.push_back({B::Paragraph, text(TextId::LetterTestNamed), {}});
        blocks.push_back({B::Variant, text(TextId::LetterVariantCaption), variant});
    }
    blocks.push_back({B::Heading, text(TextId::LetterChildrenHeading), {}});
    blocks.push_back({B::Paragraph, text(TextId::LetterChildren), {}});
    blocks.push_back({B::Heading, text(TextId::LetterCounsellingHeading), {}});
    blocks.push_back({B::Paragraph, text(TextId::LetterCounselling), {}});
    blocks.push_back({B::Contact, text(TextId::LetterContact), {}});
    // The footer's place in the list does not matter to where it is drawn: paint skips it and
    // paintFooter pins it to the foot of the page.
    blocks.push_back({B::Footer, text(TextId::LetterFooter), {}});
    return blocks;
}

QByteArray relativesLetterPdf(const Family &family, const Language &language, QString *error)
{
    const std::vector<LetterBlock> blocks = relativesLetterContent(family, language, error);
    // relativesLetterContent has already set the error.
    if (blocks.empty())
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // QMarginsF takes left, top, right, bottom: 20 mm at the sides, 18 mm at the top and 14 mm
        // at the foot.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 14),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(language.text(TextId::LetterTitle));
        writer.setCreator(app::programName() + QLatin1Char(' ') + app::programVersion());
        // The layout measures with the writer after its page and resolution are set, and fits
        // before the painter begins.
        LetterLayout layout(writer, blocks);
        layout.fit();
        QPainter painter;
        if (!painter.begin(&writer)) {
            fail(error, language.text(TextId::LetterNotDrawn));
            return {};
        }
        painter.setRenderHint(QPainter::TextAntialiasing);
        layout.paint(painter);
        if (!painter.end()) {
            fail(error, language.text(TextId::LetterNotDrawn));
            return {};
        }
    }
    return buffer.data();
}

bool writeRelativesLetter(const QString &path, const Family &family, const Language &language, QString *error)
{
    const QByteArray pdf = relativesLetterPdf(family, language, error);
    // An empty PDF means relativesLetterPdf has already set the error, so it is not overwritten
    // here.
    if (pdf.isEmpty())
        return false;
    QString reason;
    // safefile's reason is put into the language's message.
    if (!safefile::writePrivateFile(path, pdf, &reason))
        return fail(error, language.text(TextId::LetterNotWritten).arg(reason));
    return true;
}

} // namespace genetics
