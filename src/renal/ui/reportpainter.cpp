/*
 * Measures a PatientReport into blocks, splits them into pages and paints them on a paged device,
 * or writes them into PDF bytes or a PDF file. Layout turns the title, the header lines and each
 * section's heading, lines and figure into Blocks, each with a height in device pixels taken from
 * the device's resolution. paginate then gives each block a page and a y. paint walks those pages,
 * painting each page's blocks and its footer, so build must run before paint. patientReportPdf
 * paints into an in-memory 300 dpi PDF writer, and savePatientReportPdf hands those bytes to
 * safefile::writeFile.
 */
#include "renal/ui/reportpainter.h"

#include "app/core/language.h"
#include "app/core/safefile.h"
#include "app/core/version.h"
#include "renal/core/staging.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace renal {

namespace {

// The report's palette: DarkBlue for the title band, body text and map frame, Crimson for headings
// and the title's underline, SoftText for the header and footer, PaleLine for rules.
const QColor DarkBlue(0x1B, 0x2F, 0x5E);
const QColor Crimson(0xDC, 0x14, 0x3C);
const QColor SoftText(0x4A, 0x5F, 0x8C);
const QColor PaleLine(0xC9, 0xD6, 0xEA);

// The KDIGO map as the results screen draws it, in the units of its panel:
// the albuminuria columns A1..A3 and the GFR rows 1..5, each cell in the
// colour the screen gives it.
constexpr double MapWidth = 273;
constexpr double MapHeight = 233;
// Four x edges bound the three albuminuria columns, and seven y edges bound the six GFR rows named
// by MapRowHeads, all in the map's own 273 by 233 units.
constexpr double MapColumns[4] = {85, 138, 191, 245};
constexpr double MapRows[7] = {70, 96.5, 123, 149, 175, 201, 227};
const char *const MapRowHeads[6] = {"1", "2", "3a", "3b", "4", "5"};

// One block of the layout: a title band, a heading, a line of text, a figure.
struct Block
{
    // page and y are left at zero by add and filled in by paginate; y is measured from the top of
    // the printable area.
    enum Kind { Title, Header, Heading, Line, Map, Drawing } kind = Line;
    QString text;
    const ReportSection *section = nullptr; // a drawing's
    double height = 0;     // device pixels, the space after it included
    bool keepWithNext = false;
    int page = 0;
    double y = 0;
};

class Layout
{
public:
    // m_scale turns points into device pixels: at the PDF's 300 dpi it is 300/72, about 4.17.
    // m_area is the paint rectangle moved to the origin, so every block's x and y start at zero.
    Layout(QPagedPaintDevice &device, const PatientReport &report) : m_device(device), m_report(report)
    {
        const double dpi = device.logicalDpiY();
        m_scale = dpi / 72.0;
        const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        m_area = QRectF(0, 0, paint.width(), paint.height());
        m_footerHeight = pt(22);
    }

    double pt(double points) const { return points * m_scale; }

    QFont font(double points, bool bold = false) const
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        // Rounded to whole pixels and kept at least 1, so a tiny size never yields a zero pixel
        // size.
        f.setPixelSize(std::max(1, int(std::lround(pt(points)))));
        f.setBold(bold);
        // No ligatures: "fi" copied from the PDF must read as two letters, so
        // that a search for "identifier" finds it.
        f.setStyleStrategy(QFont::PreferNoShaping);
        // Outlines as designed: a PDF is scaled by its reader, and hinting
        // every glyph at the writer's resolution would only cost time.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    QFont fontFor(Block::Kind kind) const
    {
        switch (kind) {
        case Block::Title: return font(17, true);
        case Block::Header: return font(9);
        case Block::Heading: return font(11.5, true);
        case Block::Line: return font(9.5);
        case Block::Map:
        case Block::Drawing: break;
        }
        // Map and Drawing blocks have no text of their own; the line font is returned for them.
        return font(9.5);
    }

    double textHeight(const QString &text, const QFont &f, double width) const
    {
        const QFontMetricsF metrics(f, &m_device);
        // The box is 1e7 pixels tall so that only the width limits the wrapped text; the result is
        // the height it takes.
        return metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height();
    }

    void build()
    {
        // The title is always added first, so the back() below always exists even when the header
        // has no lines. Those extra 6 points then go after the last header line, or after the
        // title when there is none.
        add(Block::Title, m_report.title, pt(10));
        for (const QString &line : m_report.header)
            add(Block::Header, line, pt(1.5));
        m_blocks.back().height += pt(6);
        for (const ReportSection &section : m_report.sections) {
            add(Block::Heading, section.heading, pt(5), true);
            // A drawing goes first only when its callback is set; otherwise the lines lead as
            // usual.
            const bool drawingFirst = section.figure == ReportFigure::Drawing && section.drawing && section.drawingFirst;
            if (drawingFirst) {
                Block drawing;
                drawing.kind = Block::Drawing;
                drawing.section = &section;
                drawing.height = drawingSize(section).height() + pt(6);
                m_blocks.push_back(drawing);
            }
            for (int i = 0; i < section.lines.size(); ++i) {
                // The lines over a figure stay with it.
                add(Block::Line, section.lines.at(i), pt(2.5), section.figure != ReportFigure::None && !drawingFirst);
            }
            if (section.figure == ReportFigure::KdigoMap) {
                Block map;
                map.kind = Block::Map;
                map.height = mapSize().height() + pt(6);
                m_blocks.push_back(map);
            } else if (section.figure == ReportFigure::Drawing && section.drawing && !drawingFirst) {
                Block drawing;
                drawing.kind = Block::Drawing;
                drawing.section = &section;
                drawing.height = drawingSize(section).height() + pt(6);
                m_blocks.push_back(drawing);
            }
            // 8 points after each section's last block, which is the heading itself when the
            // section has no lines and no figure.
            m_blocks.back().height += pt(8);
        }
        paginate();
    }

    // A drawing as wide as the text, no taller than two thirds of a page.
    QSizeF drawingSize(const ReportSection &section) const
    {
        // The aspect is height over width, kept at least 0.1. Example: a text height of 3000 and a
        // footer of 92 give 2908 × 0.66 ≈ 1919; with aspect 1 the drawing is 1919 by 1919, unless
        // the text is narrower.
        const double aspect = std::max(0.1, section.drawingAspect);
        const double width = std::min(m_area.width(), (m_area.height() - m_footerHeight) * 0.66 / aspect);
        return {width, width * aspect};
    }

    QSizeF mapSize() const
    {
        // 62% of the text width, capped at 330 points (1375 px at 300 dpi), with the map's 273:233
        // proportions. Example: 2055 px of text gives 1274 by about 1087.
        const double width = std::min(m_area.width() * 0.62, pt(330));
        return {width, width * MapHeight / MapWidth};
    }

    void paint(QPainter &painter)
    {
        // Pages are painted in order, and the device gets newPage only before the second and later
        // ones, since the first page exists once the painter begins.
        for (int page = 0; page < m_pages; ++page) {
            if (page > 0)
                m_device.newPage();
            for (const Block &block : m_blocks) {
                if (block.page == page)
                    paintBlock(painter, block);
            }
            paintFooter(painter, page);
        }
    }

private:
    void add(Block::Kind kind, const QString &text, double after, bool keepWithNext = false)
    {
        Block b;
        b.kind = kind;
        b.text = text;
        // The title's text is wrapped 12 points in from each side, the same inset paintBlock uses.
        // The title gets 16 more points for its band and a heading 4 for its rule.
        const double inset = kind == Block::Title ? pt(12) : 0;
        b.height = textHeight(text, fontFor(kind), m_area.width() - 2 * inset) + after
                   + (kind == Block::Title ? pt(16) : 0) + (kind == Block::Heading ? pt(4) : 0);
        b.keepWithNext = keepWithNext;
        m_blocks.push_back(b);
    }

    // Blocks go down the page; a block that would cross the footer starts a
    // new page, and takes with it the blocks that must stay with it.
    void paginate()
    {
        // Example: bottom 1000 and y 900, then a heading of 50, a line of 40 and a map of 300 kept
        // together make 390. Since 900 + 390 > 1000, the heading starts a new page at y 0. The
        // later blocks of the run fit one by one. The y > 0 test puts a block taller than a page
        // at the top of a page instead of turning pages for ever.
        const double bottom = m_area.height() - m_footerHeight;
        int page = 0;
        double y = 0;
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            // The height of this block and of those it must stay with, taken
            // at the start of such a run; a run longer than a page goes block
            // by block.
            double together = m_blocks[i].height;
            const bool startsRun = i == 0 || !m_blocks[i - 1].keepWithNext;
            if (startsRun) {
                for (std::size_t j = i; j + 1 < m_blocks.size() && m_blocks[j].keepWithNext; ++j)
                    together += m_blocks[j + 1].height;
                if (together > bottom)
                    together = m_blocks[i].height;
            }
            if (y > 0 && y + together > bottom) {
                ++page;
                y = 0;
            }
            m_blocks[i].page = page;
            m_blocks[i].y = y;
            y += m_blocks[i].height;
        }
        m_pages = page + 1;
    }

    void paintBlock(QPainter &painter, const Block &b)
    {
        const double width = m_area.width();
        switch (b.kind) {
        case Block::Title: {
            // The band leaves out the 10 points after the title. Its bottom 3 points are the
            // crimson strip, and the text sits 12 points in from each side.
            const QRectF band(0, b.y, width, b.height - pt(10));
            painter.fillRect(band, DarkBlue);
            painter.fillRect(QRectF(0, band.bottom() - pt(3), width, pt(3)), Crimson);
            painter.setPen(Qt::white);
            painter.setFont(fontFor(b.kind));
            painter.drawText(band.adjusted(pt(12), 0, -pt(12), -pt(3)), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                             b.text);
            return;
        }
        case Block::Header:
            painter.setPen(SoftText);
            break;
        case Block::Heading: {
            painter.setPen(Crimson);
            painter.setFont(fontFor(b.kind));
            const QRectF rect(0, b.y, width, b.height);
            // The wrapped text's real extent puts the rule 2 points under its last line rather
            // than at the block's bottom.
            const QRectF used = painter.boundingRect(rect, Qt::TextWordWrap, b.text);
            painter.drawText(rect, Qt::TextWordWrap, b.text);
            painter.setPen(QPen(PaleLine, pt(0.8)));
            painter.drawLine(QPointF(0, used.bottom() + pt(2)), QPointF(width, used.bottom() + pt(2)));
            return;
        }
        case Block::Line:
            painter.setPen(DarkBlue);
            break;
        case Block::Map:
            paintMap(painter, QRectF(QPointF(0, b.y + pt(2)), mapSize()));
            return;
        case Block::Drawing:
            // Save and restore keep whatever pen, brush or transform the section's drawing
            // callback sets from reaching later blocks.
            painter.save();
            b.section->drawing(painter, QRectF(QPointF(0, b.y + pt(2)), drawingSize(*b.section)));
            painter.restore();
            return;
        }
        // Only Header and Line reach here, with the pen their case set.
        painter.setFont(fontFor(b.kind));
        painter.drawText(QRectF(0, b.y, width, b.height), Qt::TextWordWrap, b.text);
    }

    void paintMap(QPainter &painter, const QRectF &rect)
    {
        // Drawn, not pictured: its words are text a reader finds and copies.
        const Language language{m_report.spanish};
        // unit is device pixels per map unit; at and box place map coordinates inside rect.
        const double unit = rect.width() / MapWidth;
        auto at = [&](double x, double y) { return QPointF(rect.left() + x * unit, rect.top() + y * unit); };
        auto box = [&](double left, double top, double right, double bottom) {
            return QRectF(at(left, top), at(right, bottom));
        };
        // Centred on the point, its baseline through it, in map units.
        auto centred = [&](const QString &text, QPointF point, double size, bool bold = true) {
            // font(1) only supplies the family, weight and settings; the size is then set in map
            // units.
            QFont f = font(1, bold);
            f.setPixelSize(std::max(1, int(std::lround(size * unit))));
            painter.setFont(f);
            const double width = QFontMetricsF(f, &m_device).horizontalAdvance(text);
            // drawText at a point puts the baseline there; moving left by half the advance centres
            // the text on it.
            painter.drawText(point - QPointF(width / 2, 0), text);
        };
        auto write = [&](const QString &text, double x, double y, double size, bool bold = true) {
            centred(text, at(x, y), size, bold);
        };
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(DarkBlue, 3 * unit));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box(1.5, 1.5, 271.5, 231.5), 12 * unit, 12 * unit);

        painter.setPen(DarkBlue);
        write(language.text(TextId::PdfKdigoMapTitle), 136, 27, 19);
        write(language.text(TextId::PdfKdigoMapAlbuminuria), 165, 41, 12);
        const bool si = m_report.units == UnitSystem::Si;
        const TextId limits[3] = {si ? TextId::KdigoA1Si : TextId::KdigoA1Conventional,
                                  si ? TextId::KdigoA2Si : TextId::KdigoA2Conventional,
                                  si ? TextId::KdigoA3Si : TextId::KdigoA3Conventional};
        for (int c = 0; c < 3; ++c) {
            const double middle = (MapColumns[c] + MapColumns[c + 1]) / 2;
            write(QStringLiteral("A%1").arg(c + 1), middle, 53, 12);
            write(language.text(limits[c]), middle, 65, 7, false);
        }
        for (int r = 0; r < 6; ++r)
            write(QString::fromLatin1(MapRowHeads[r]), 66, (MapRows[r] + MapRows[r + 1]) / 2 + 4.5, 12);
        painter.save();
        // Rotated a quarter turn back about (30, 148), so the axis title reads from bottom to top
        // beside the rows.
        painter.translate(at(30, 148));
        painter.rotate(-90);
        centred(language.text(TextId::PdfKdigoMapAxis), QPointF(0, 0), 11);
        painter.restore();

        painter.setPen(QPen(Qt::white, 1.5 * unit));
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Cells are numbered 1 to 18 row by row. Example: row 3a (r = 2) in column A2 (c =
                // 1) is 2 × 3 + 1 + 1 = 8.
                painter.setBrush(QColor::fromRgba(kdigoMapColour(r * 3 + c + 1).fill));
                painter.drawRect(box(MapColumns[c], MapRows[r], MapColumns[c + 1], MapRows[r + 1]));
            }
        }
        painter.setPen(QPen(DarkBlue, 1.5 * unit));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box(MapColumns[0], MapRows[0], MapColumns[3], MapRows[6]));
        painter.restore();

        const int marker = kdigoMarkerFor(m_report.stage);
        // A marker of zero or less leaves the map without a circle. Otherwise it is a 1-based
        // index into kdigoCells, whose x and y give the circle's top-left in map units.
        if (marker <= 0)
            return;
        const KdigoCell &cell = kdigoCells()[marker - 1];
        const QRectF circle(rect.left() + cell.x * unit, rect.top() + cell.y * unit, 17 * unit, 17 * unit);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromRgba(cell.fill));
        painter.setPen(QPen(Qt::black, 3 * unit));
        painter.drawEllipse(circle);
        painter.restore();
    }

    void paintFooter(QPainter &painter, int page)
    {
        // The footer takes the bottom m_footerHeight of the printable area, which paginate keeps
        // blocks out of. Its rule is 6 points below that line's top, and the text is 3 points
        // further down.
        const QRectF rect(0, m_area.height() - m_footerHeight + pt(6), m_area.width(), m_footerHeight - pt(6));
        painter.setPen(QPen(PaleLine, pt(0.8)));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.setPen(SoftText);
        painter.setFont(font(8));
        // pageNumber takes two arguments, the 1-based page and the count. Example: the first of
        // three pages gives 1 and 3.
        const QString number = m_report.pageNumber.arg(page + 1).arg(m_pages);
        const QRectF text = rect.adjusted(0, pt(3), 0, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, m_report.footer);
        painter.drawText(text, Qt::AlignRight | Qt::AlignTop, number);
    }

    QPagedPaintDevice &m_device;
    const PatientReport &m_report;
    double m_scale = 1;
    QRectF m_area;
    double m_footerHeight = 0;
    std::vector<Block> m_blocks;
    int m_pages = 1;
};

QPageSize pageSize(PaperSize paper)
{
    // Any paper other than Letter gets A4.
    return QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace

bool paintPatientReport(QPagedPaintDevice &device, const PatientReport &report)
{
    // The layout is measured on the device before the painter begins; if begin fails nothing is
    // painted and false is returned.
    Layout layout(device, report);
    layout.build();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout.paint(painter);
    // The result of end is returned as the result of the painting.
    return painter.end();
}

QByteArray patientReportPdf(const PatientReport &report, PaperSize paper)
{
    // The PDF is written into memory first, so that no file is touched when painting fails.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Margins in millimetres: 18 left, 16 top, 18 right, 14 bottom.
        writer.setPageLayout(QPageLayout(pageSize(paper), QPageLayout::Portrait, QMarginsF(18, 16, 18, 14),
                                         QPageLayout::Millimeter));
        // This resolution fixes the layout's scale at 300/72 pixels per point.
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(app::programName() + QLatin1Char(' ') + app::programVersion());
        // Empty bytes mean failure; savePatientReportPdf relies on that.
        if (!paintPatientReport(writer, report))
            return {};
    }
    return buffer.data();
}

bool savePatientReportPdf(const QString &path, const PatientReport &report, PaperSize paper, QString *error)
{
    const QByteArray pdf = patientReportPdf(report, paper);
    // error may be null, in which case the failure is only returned.
    if (pdf.isEmpty()) {
        if (error)
            *error = QStringLiteral("the report could not be drawn");
        return false;
    }
    // Writing the file and naming what went wrong are left to safefile::writeFile.
    return safefile::writeFile(path, pdf, error);
}

} // namespace renal
