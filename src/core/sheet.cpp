/*
 * Lays out several canvases as a grid of equally large square panels with captions, on the pages
 * of a PDF or on a single PNG image. Both writers go through paintSheet, which measures the
 * captions of all panels once, then has paintPage draw each page's share of them. Lengths are kept
 * in millimetres and scaled by the device's resolution when painting. sheetMisfit uses the same
 * cell arithmetic directly in millimetres, so a grid can be judged before anything is drawn.
 */
#include "core/sheet.h"

#include "core/formula_painter.h"
#include "core/picture_export.h"
#include "core/save_file.h"
#include "core/stroke_painter.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

struct PageName {
    // Written in lower case, because sheetPage lowers the name it is given before comparing.
    const char* name;
    QPageSize::PageSizeId size;
};

constexpr PageName PageNames[] = {
    {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5}, {"letter", QPageSize::Letter}};

// Sizes in millimetres.
constexpr qreal Margin = 12;
constexpr qreal Gap = 8;             // between panels, and above a panel's first caption
constexpr qreal MinimumPanel = 25;   // smaller panels and their captions are not legible
constexpr qreal CaptionPoints = 10;
constexpr qreal PdfResolution = 1200;

QFont captionFont()
{
    return formulaFont(CaptionPoints);
}

// The room one caption line is given below the panel, in units of its font's height.
constexpr qreal CaptionLeading = 1.25;
// The caption lines that a fitting grid leaves room for at least.
constexpr int NominalCaptionLines = 2;

struct Cells {
    qreal width;
    qreal height;
};

// Works in whatever unit the area and gap share: dots when painting, millimetres in sheetMisfit.
// An area 186 wide with two columns and a gap of 8 gives cells 89 wide.
Cells cellsOf(SheetGrid grid, const QRectF& area, qreal gap)
{
    return {(area.width() - (grid.columns - 1) * gap) / grid.columns,
            (area.height() - (grid.rows - 1) * gap) / grid.rows};
}

// Draws one page of panels on a device of the resolution (dots per inch).
void paintPage(QPainter& painter, const Canvas* const* panels, std::size_t count, SheetGrid grid,
               const QPageLayout& page, qreal resolution, qreal captionHeight)
{
    const qreal mm = resolution / 25.4;
    const QRectF area = page.paintRectPixels(qRound(resolution));
    const Cells cells = cellsOf(grid, area, Gap * mm);
    // The captions' room is taken from the height only. Zero is the floor, since tall captions
    // could otherwise give a negative side.
    const qreal side = std::max<qreal>(0, std::min(cells.width, cells.height - captionHeight));
    const QFont font = captionFont();
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < count; ++i) {
        // Panels fill the grid row by row: with three columns, index 4 lands in row 1, column 1,
        // both counted from 0.
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        const QPointF cell = area.topLeft() + QPointF(column * (cells.width + Gap * mm),
                                                      row * (cells.height + Gap * mm));
        const QRectF panel(cell + QPointF((cells.width - side) / 2, 0), QSizeF(side, side));
        paintStrokes(painter, *panels[i], panel, paperStyle(mm));
        // The frame is drawn after the strokes, so it lies over any that reach the edge.
        painter.setPen(QPen(QColor(128, 128, 128), 0.1 * mm));
        painter.drawRect(panel);

        painter.setPen(Qt::black);
        // Starts half a gap below the panel, the same half gap that captionHeightOf adds to its
        // result.
        qreal y = panel.bottom() + Gap * mm / 2;
        for (const Formula& caption : captionsOf(*panels[i])) {
            FormulaBox box = measureFormula(caption, font, painter.device());
            QFont fitted = font;
            if (box.width > cells.width) {
                // Too wide for its cell: smaller rather than cut off.
                fitted.setPointSizeF(font.pointSizeF() * cells.width / box.width);
                box = measureFormula(caption, fitted, painter.device());
            }
            // y is moved down to the baseline before painting, and past the descent and the
            // leading afterwards.
            y += box.ascent;
            paintFormula(painter, caption, fitted, QPointF(cell.x() + (cells.width - box.width) / 2, y));
            y += box.descent + (CaptionLeading - 1) * box.height();
        }
    }
}

// The height the captions need under a panel: the tallest panel's lines decide, so
// that every panel of the sheet has the same size.
qreal captionHeightOf(const std::vector<const Canvas*>& panels, QPaintDevice* device, qreal mm)
{
    // Measured at the full caption size, although paintPage may shrink a caption that is too wide
    // for its cell.
    const QFont font = captionFont();
    qreal tallest = 0;
    for (const Canvas* panel : panels) {
        qreal height = 0;
        for (const Formula& caption : captionsOf(*panel))
            height += measureFormula(caption, font, device).height() * CaptionLeading;
        tallest = std::max(tallest, height);
    }
    return tallest + Gap * mm / 2;
}

// Every page of the panels; pdf starts the pages after the first, a PNG has only one.
bool paintSheet(QPainter& painter, const std::vector<const Canvas*>& panels, SheetGrid grid,
                const QPageLayout& page, qreal resolution, QPdfWriter* pdf)
{
    const qreal caption = captionHeightOf(panels, painter.device(), resolution / 25.4);
    const std::size_t perPage = static_cast<std::size_t>(grid.panelsPerPage());
    for (std::size_t first = 0; first < panels.size(); first += perPage) {
        // The writer opens with its first page ready, so a new one is needed only from the second
        // on. Without a writer a second page counts as failure.
        if (first > 0 && (!pdf || !pdf->newPage()))
            return false;
        paintPage(painter, panels.data() + first, std::min(perPage, panels.size() - first), grid,
                  page, resolution, caption);
    }
    return true;
}

bool savePdfSheet(const std::vector<const Canvas*>& panels, SheetGrid grid, const QPageLayout& page,
                  const QString& path, QString* reason)
{
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QPdfWriter pdf(&file);
        setDocumentInfo(pdf);
        pdf.setResolution(static_cast<int>(PdfResolution));
        // The margins are the sheet's own, kept in the layout; the writer draws the page.
        QPageLayout whole(page);
        // With no margins the painter's origin is the paper's corner, from which paintPage
        // measures its area; otherwise the margins would be applied twice.
        whole.setMargins(QMarginsF());
        if (!setPdfPage(pdf, whole, why))
            return false;
        QPainter painter;
        if (!painter.begin(&pdf)) {
            *why = QStringLiteral("cannot start the PDF drawing");
            return false;
        }
        if (!paintSheet(painter, panels, grid, page, PdfResolution, &pdf)) {
            *why = QStringLiteral("cannot start a new PDF page");
            return false;
        }
        if (!painter.end()) {
            *why = QStringLiteral("cannot finish the PDF drawing");
            return false;
        }
        return true;
    });
}

bool savePngSheet(const std::vector<const Canvas*>& panels, SheetGrid grid, const QPageLayout& page,
                  const QString& path, QString* reason)
{
    // Refused before the image is made. This also means that paintSheet below has just one page to
    // paint and cannot fail for want of another.
    if (sheetPages(panels.size(), grid) > 1) {
        *reason = QStringLiteral("%1 panels do not fit on one %2x%3 page of a PNG")
                      .arg(panels.size())
                      .arg(grid.columns)
                      .arg(grid.rows);
        return false;
    }
    QImage image(page.fullRectPixels(SheetPngResolution).size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the paper has to be filled in first.
    image.fill(Qt::white);
    // An inch is 0.0254 metres. The density must be set before the painter starts: fonts sized in
    // points are scaled by it, and the captions would otherwise not match the millimetre layout.
    const int dotsPerMetre = qRound(SheetPngResolution / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        // The inner scope ends the painter before the image is written out.
        QPainter painter(&image);
        paintSheet(painter, panels, grid, page, SheetPngResolution, nullptr);
    }
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QImageWriter writer(&file, "png");
        if (writer.write(image))
            return true;
        *why = writer.errorString();
        return false;
    });
}

} // namespace

std::optional<QPageLayout> sheetPage(const QString& name)
{
    QString size = name.toLower();
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (size.endsWith(QLatin1String("-landscape"))) {
        orientation = QPageLayout::Landscape;
        // The ten characters of \"-landscape\" go, so \"A4-Landscape\" is looked up as \"a4\".
        size.chop(10);
    }
    for (const PageName& known : PageNames) {
        if (size == QLatin1String(known.name))
            return QPageLayout(QPageSize(known.size), orientation,
                               QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter);
    }
    return std::nullopt;
}

QStringList sheetPageNames()
{
    QStringList names;
    for (const PageName& known : PageNames)
        names << QLatin1String(known.name);
    return names;
}

// Returns the message for a grid whose panels would be too small, or nothing when it fits. On A4
// portrait the area is 186 mm wide, so seven columns leave (186 - 6 * 8) / 7, about 19.7 mm, and
// are refused. The caption room is nominal here: panels with more caption lines are painted
// smaller than this estimate.
std::optional<QString> sheetMisfit(SheetGrid grid, const QPageLayout& page)
{
    const QRectF area = page.paintRect(QPageLayout::Millimeter);
    const Cells cells = cellsOf(grid, area, Gap);
    // A nominal caption: two lines of the caption font and the gap above them.
    const qreal caption = NominalCaptionLines * CaptionPoints * 25.4 / 72 * 1.2 * CaptionLeading + Gap / 2;
    const qreal side = std::min(cells.width, cells.height - caption);
    if (side >= MinimumPanel)
        return std::nullopt;
    return QStringLiteral("%1x%2 panels do not fit on the page: each would be %3 mm wide, "
                          "less than %4 mm")
        .arg(grid.columns)
        .arg(grid.rows)
        .arg(std::max<qreal>(0, side), 0, 'f', 1)
        .arg(MinimumPanel);
}

// Rounds up, so that a partly filled page counts: 7 panels at 6 a page need (7 + 5) / 6 = 2 pages.
// The grid must hold at least one panel, or this divides by zero.
int sheetPages(std::size_t panels, SheetGrid grid)
{
    const std::size_t perPage = static_cast<std::size_t>(grid.panelsPerPage());
    return static_cast<int>((panels + perPage - 1) / perPage);
}

// Gives one caption per graph in the canvas's order, so overlaid graphs each get a line; the range
// is added only where the graph has one.
std::vector<Formula> captionsOf(const Canvas& canvas)
{
    std::vector<Formula> captions;
    for (const Graph& graph : canvas.graphs()) {
        Formula caption(graph.description.formula);
        if (const std::optional<GraphRange>& range = graph.description.range)
            caption.add(QStringLiteral("，%1 ≤ %2 ≤ %3").arg(range->from, range->variable, range->to));
        captions.push_back(caption);
    }
    return captions;
}

// The file's suffix alone picks the format, in upper or lower case; any other suffix is refused
// before a file is opened.
bool ExportSheet(const std::vector<const Canvas*>& panels, SheetGrid grid,
                 const QPageLayout& page, const QString& path, QString* reason)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return savePdfSheet(panels, grid, page, path, reason);
    if (suffix == QLatin1String("png"))
        return savePngSheet(panels, grid, page, path, reason);
    *reason = QStringLiteral("a sheet is written as .pdf or .png");
    return false;
}

} // namespace quillon
