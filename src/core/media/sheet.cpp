#include "core/media/sheet.h"
#include "core/media/output_words.h"

#include "core/media/formula_painter.h"
#include "core/media/painting.h"
#include "core/media/picture_export.h"
#include "core/media/save_file.h"
#include "core/media/sheet_caption.h"
#include "core/media/sheet_heading.h"
#include "core/media/sheet_key.h"
#include "core/media/sheet_panel_store.h"
#include "core/media/sheet_panel.h"
#include "core/media/stroke_painter.h"
#include "core/plot/image_memory.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace quillon {
namespace {

// Sizes in millimetres.
constexpr qreal Gap = 8;             // between panels
constexpr qreal MinimumPanel = 25;   // smaller panels and their captions are not legible
constexpr qreal PdfResolution = 1200;

// The most of a cell's height that the answer key under a panel takes.
constexpr qreal KeyShare = 0.4;

// The caption lines that a fitting grid leaves room for at least.
constexpr int NominalCaptionLines = 2;

struct Cells {
    qreal width;
    qreal height;
};

Cells cellsOf(SheetGrid grid, const QRectF& area, qreal gap)
{
    return {(area.width() - (grid.columns - 1) * gap) / grid.columns,
            (area.height() - (grid.rows - 1) * gap) / grid.rows};
}

// The side of a square panel with the room of width × height millimetres, by the one of
// the two that decides it: "12.5 mm wide" or "0.0 mm high".
QString panelSide(qreal width, qreal height)
{
    return QStringLiteral("%1 mm %2")
        .arg(std::max<qreal>(0, std::min(width, height)), 0, 'f', 1)
        .arg(QLatin1String(width <= height ? "wide" : "high"));
}

// Where the panels of a page go: squares of one side, the captions under them, spread
// evenly over the room under the headings: the room left over beyond the gaps goes in
// equal parts before, between and after them.
struct PanelGrid {
    QPointF origin;
    QSizeF pitch;
    qreal side;
    qreal captionWidth;

    QRectF panel(std::size_t slot, SheetGrid grid) const
    {
        const int column = static_cast<int>(slot) % grid.columns;
        const int row = static_cast<int>(slot) / grid.columns;
        return {origin + QPointF(column * pitch.width(), row * pitch.height()), QSizeF(side, side)};
    }
};

PanelGrid panelGrid(SheetGrid grid, const QRectF& body, qreal caption, qreal gap)
{
    const Cells cells = cellsOf(grid, body, gap);
    const qreal side = std::min(cells.width, cells.height - caption);
    const auto spread = [gap](qreal room, qreal slot, int count, qreal* start) {
        const qreal extra = (room - count * slot - (count - 1) * gap) / (count + 1);
        *start += extra;
        return slot + gap + extra;
    };
    QPointF origin = body.topLeft();
    const qreal pitchX = spread(body.width(), side, grid.columns, &origin.rx());
    const qreal pitchY = spread(body.height(), side + caption, grid.rows, &origin.ry());
    const qreal captionWidth = grid.columns == 1 ? body.width() : std::max(side, pitchX - gap);
    return {origin, QSizeF(pitchX, pitchY), side, captionWidth};
}

// Why painting the sheet stopped.
struct Stop {
    SheetFault fault;
    QString reason;
};

// How the sheet is set on its device: the caption formulas each panel lists, the room the
// tallest caption takes under every panel of the students' pages and of the answer pages
// (each laid out for its own, so that the key never changes the students' pages), the
// width the key's lines are filled to, and every caption's text for the document's
// subject.
struct SheetPlan {
    std::vector<std::size_t> kept;
    qreal caption = 0;
    qreal answerCaption = 0;
    qreal keyWidth = 0;
    std::vector<KeyPlan> keys; // each panel's answer key
    QStringList captions;
};

// The panel's note as a caption line of its own; none without one.
std::vector<Formula> noteLines(const PanelDrawing& panel)
{
    if (panel.note.isEmpty())
        return {};
    return {Formula(panel.note)};
}

// Each panel is drawn once for its caption, and let go: the tallest caption decides the
// room under every panel, so that all have the same size, yet only one canvas is held at a
// time.
std::variant<SheetPlan, Stop> planSheet(PanelStore& panels, SheetGrid grid,
                                        const QPageLayout& page, qreal resolution,
                                        QPaintDevice* device, const SheetOptions& options)
{
    const qreal mm = resolution / 25.4;
    const QRectF area = page.paintRectPixels(qRound(resolution));
    const qreal heading = sheetHeadingHeight(options, device, Gap * mm / 2, false);
    const Cells cells = cellsOf(grid, area.adjusted(0, heading, 0, 0), Gap * mm);
    const Cells answerCells =
        cellsOf(grid, area.adjusted(0, sheetHeadingHeight(options, device, Gap * mm / 2, true), 0, 0), Gap * mm);
    SheetPlan plan;
    // The key's lines are filled to a cell's width when planned and when painted, so that
    // they never take more lines than planned (a narrower caption sets them smaller).
    plan.keyWidth = cells.width;
    for (std::size_t i = 0; i < panels.count(); ++i) {
        const std::shared_ptr<const PanelDrawing> drawn = panels.drawing(i);
        if (!drawn->canvas)
            return Stop{SheetFault::PanelRefused, {}};
        if (!drawn->vectorsComplete())
            return Stop{SheetFault::NotWritten, QString::fromUtf8(messages::TooManyPointsForVectors)};
        const Canvas* canvas = drawn->canvas.get();
        const qreal note = captionLinesHeight(noteLines(*drawn), device);
        const qreal room = cells.height - MinimumPanel * mm - note;
        CaptionPlan caption = planCaption(*canvas, device, mm, room, options.choices.radians);
        caption.height += note;
        if (caption.height > room) {
            return Stop{SheetFault::PanelTooSmall,
                        QStringLiteral("panel %1 does not fit: under its caption it would be %2, "
                                       "less than %3 mm")
                            .arg(i + 1)
                            .arg(panelSide(cells.width / mm, (cells.height - caption.height) / mm))
                            .arg(MinimumPanel)};
        }
        plan.kept.push_back(caption.kept);
        plan.caption = std::max(plan.caption, caption.height);
        if (options.answers) {
            // A long key is cut short rather than shrink every answer panel: it takes two
            // fifths of a cell at most, and never the panel's last 25 mm.
            std::vector<Formula> listed = factLines(*canvas, options.choices);
            for (Formula& line : tableLines(*canvas))
                listed.push_back(std::move(line));
            const qreal facts = captionLinesHeight(listed, device);
            const qreal keyRoom = std::min(answerCells.height - MinimumPanel * mm - caption.height - facts,
                                           KeyShare * answerCells.height);
            const KeyPlan key = planKey(keyPointLines(*canvas, everyKeyPoint(*canvas), plan.keyWidth, device),
                                        device, keyRoom);
            plan.keys.push_back(key);
            plan.answerCaption = std::max(plan.answerCaption, caption.height + key.height + facts);
        }
        for (const Formula& line : captionsOf(*canvas, options.choices.radians))
            plan.captions << line.linear();
        if (!drawn->note.isEmpty())
            plan.captions << drawn->note;
    }
    return plan;
}

// The looks of the curves a caption lists, for the legend under a panel whose picture
// had no room for it.
std::vector<std::optional<std::size_t>> captionLooks(std::size_t listed)
{
    std::vector<std::optional<std::size_t>> looks;
    for (std::size_t graph = 0; graph < listed; ++graph)
        looks.emplace_back(graph);
    return looks;
}

// Starts the next page on the painter's device; false when it cannot.
using NextPage = std::function<bool()>;

// Every page of the planned panels, then with answers every page again; nextPage starts the
// pages after the first (a PNG, without it, has only one). Each panel comes from the store,
// kept from the plan or drawn again.
std::optional<Stop> paintSheet(QPainter& painter, PanelStore& panels, SheetGrid grid,
                               const QPageLayout& page, qreal resolution, const NextPage& nextPage,
                               const SheetOptions& options, const SheetPlan& plan)
{
    const qreal mm = resolution / 25.4;
    const QRectF area = page.paintRectPixels(qRound(resolution));
    painter.setRenderHint(QPainter::Antialiasing);
    const std::size_t perPage = static_cast<std::size_t>(grid.panelsPerPage());
    for (int pass = 0; pass < (options.answers ? 2 : 1); ++pass) {
        const bool answerPage = pass == 1;
        const qreal heading = sheetHeadingHeight(options, painter.device(), Gap * mm / 2, answerPage);
        const QRectF body = area.adjusted(0, heading, 0, 0);
        const PanelGrid places = panelGrid(grid, body, answerPage ? plan.answerCaption : plan.caption, Gap * mm);
        for (std::size_t i = 0; i < panels.count(); ++i) {
            if (i % perPage == 0) {
                if ((i > 0 || answerPage) && (!nextPage || !nextPage()))
                    return Stop{SheetFault::NotWritten, QStringLiteral("cannot start a new PDF page")};
                paintSheetHeading(painter, options, area, mm, answerPage);
            }
            const std::shared_ptr<const PanelDrawing> drawn = panels.drawing(i);
            if (!drawn->canvas)
                return Stop{SheetFault::PanelRefused, {}};
            const Canvas* canvas = drawn->canvas.get();
            const QRectF panel = places.panel(i % perPage, grid);
            const PanelContent content = answerPage ? PanelContent::Answers
                                         : options.studentBlank ? PanelContent::AxesOnly
                                                                : PanelContent::Whole;
            // Only a point its key lists may be shown by its number.
            const std::vector<KeyPoint>* numberable =
                answerPage && plan.keys[i].listed ? &*plan.keys[i].listed : nullptr;
            const PlacedLabels placed = paintPanelPicture(painter, *drawn, panel, options.marks, content,
                                                          options.linePoints * mm * 25.4 / 72, CaptionGap * mm,
                                                          numberable);
            painter.setPen(QPen(QColor(128, 128, 128), 0.1 * mm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(panel);
            std::vector<Formula> lines = numberedCaption(captionLines(*canvas, plan.kept[i], options.choices.radians), i, options);
            const std::vector<std::optional<std::size_t>> looks =
                placed.legend ? std::vector<std::optional<std::size_t>>{} : captionLooks(plan.kept[i]);
            for (Formula& line : noteLines(*drawn))
                lines.push_back(std::move(line));
            if (answerPage) {
                for (Formula& line : keyLines(keyPointLines(*canvas, placed.numbered, plan.keyWidth, painter.device()),
                                              plan.keys[i].kept))
                    lines.push_back(std::move(line));
                for (Formula& line : factLines(*canvas, options.choices))
                    lines.push_back(std::move(line));
                for (Formula& line : tableLines(*canvas))
                    lines.push_back(std::move(line));
            }
            paintCaptionLines(painter, lines, panel.center().x(), panel.bottom() + CaptionGap * mm,
                              places.captionWidth, looks);
        }
    }
    return std::nullopt;
}

bool savePdfSheet(const SheetPanels& panels, SheetGrid grid, const QPageLayout& page,
                  const QString& path, QString* reason, SheetFault* fault,
                  const SheetOptions& options)
{
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QPdfWriter pdf(&file);
        pdf.setResolution(static_cast<int>(PdfResolution));
        // The margins are the sheet's own, kept in the layout; the writer draws the page.
        QPageLayout whole(page);
        whole.setMargins(QMarginsF());
        if (!setPdfPage(pdf, whole, why))
            return false;
        // Planned before the drawing starts, which fixes the document's information.
        PanelStore store(panels);
        const auto planned = planSheet(store, grid, page, PdfResolution, &pdf, options);
        if (const Stop* stop = std::get_if<Stop>(&planned)) {
            *fault = stop->fault;
            *why = stop->reason;
            return false;
        }
        const SheetPlan& plan = std::get<SheetPlan>(planned);
        setDocumentInfo(pdf, options.title.isEmpty() ? plan.captions.join(QStringLiteral("；")) : options.title,
                        plan.captions.join(QStringLiteral("；")));
        return paintDocument(pdf, messages::PdfNotStarted, messages::PdfNotFinished, why, [&](QPainter& painter) {
            const NextPage nextPage = [&pdf] { return pdf.newPage(); };
            if (const std::optional<Stop> stop = paintSheet(painter, store, grid, page, PdfResolution, nextPage, options, plan)) {
                *fault = stop->fault;
                *why = stop->reason;
                return false;
            }
            return true;
        });
    });
}

bool savePngSheet(const SheetPanels& panels, SheetGrid grid, const QPageLayout& page,
                  const QString& path, QString* reason, SheetFault* fault,
                  const SheetOptions& options)
{
    if (options.answers) {
        *reason = QStringLiteral("the answers are pages of their own, which a PNG does not have");
        return false;
    }
    if (sheetPages(panels.count, grid) > 1) {
        *reason = QStringLiteral("%1 panels do not fit on one %2x%3 page of a PNG")
                      .arg(panels.count)
                      .arg(grid.columns)
                      .arg(grid.rows);
        return false;
    }
    QImage image = allocateImage(page.fullRectPixels(SheetPngResolution).size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMetre = qRound(SheetPngResolution / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    PanelStore store(panels);
    const auto planned = planSheet(store, grid, page, SheetPngResolution, &image, options);
    if (const Stop* stop = std::get_if<Stop>(&planned)) {
        *fault = stop->fault;
        *reason = stop->reason;
        return false;
    }
    {
        QPainter painter(&image);
        if (const std::optional<Stop> stop = paintSheet(painter, store, grid, page, SheetPngResolution,
                                                        nullptr, options, std::get<SheetPlan>(planned))) {
            *fault = stop->fault;
            *reason = stop->reason;
            return false;
        }
    }
    return saveEncodedImage(image, "png", FastPngQuality, path, reason);
}

} // namespace

std::optional<std::vector<QImage>> sheetPageImages(const SheetPanels& panels, SheetGrid grid,
                                                   const QPageLayout& page, qreal resolution,
                                                   const SheetOptions& options, QString* reason,
                                                   SheetFault* fault)
{
    const auto blankPage = [&] {
        QImage image(page.fullRectPixels(qRound(resolution)).size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        const int dotsPerMetre = qRound(resolution / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    };
    std::vector<QImage> pages{blankPage()};
    PanelStore store(panels);
    const auto planned = planSheet(store, grid, page, resolution, &pages.front(), options);
    if (const Stop* stop = std::get_if<Stop>(&planned)) {
        *fault = stop->fault;
        *reason = stop->reason;
        return std::nullopt;
    }
    QPainter painter(&pages.front());
    // Each page is an image of its own; the painter moves on to the next.
    const NextPage nextPage = [&] {
        painter.end();
        pages.push_back(blankPage());
        if (!painter.begin(&pages.back()))
            return false;
        painter.setRenderHint(QPainter::Antialiasing);
        return true;
    };
    const std::optional<Stop> stop =
        paintSheet(painter, store, grid, page, resolution, nextPage, options, std::get<SheetPlan>(planned));
    painter.end();
    if (stop) {
        *fault = stop->fault;
        *reason = stop->reason;
        return std::nullopt;
    }
    return pages;
}

std::optional<QString> sheetMisfit(SheetGrid grid, const QPageLayout& page)
{
    const QRectF area = page.paintRect(QPageLayout::Millimeter);
    const Cells cells = cellsOf(grid, area, Gap);
    // A nominal caption: two lines of the caption font and the gap above them.
    const qreal caption = NominalCaptionLines * CaptionPoints * 25.4 / 72 * 1.2 * CaptionLeading + CaptionGap;
    if (std::min(cells.width, cells.height - caption) >= MinimumPanel)
        return std::nullopt;
    return QStringLiteral("%1x%2 panels do not fit on the page: each would be %3, less than %4 mm")
        .arg(grid.columns)
        .arg(grid.rows)
        .arg(panelSide(cells.width, cells.height - caption))
        .arg(MinimumPanel);
}

int sheetPages(std::size_t panels, SheetGrid grid)
{
    const std::size_t perPage = static_cast<std::size_t>(grid.panelsPerPage());
    return static_cast<int>((panels + perPage - 1) / perPage);
}


std::vector<QRectF> sheetPanelPlaces(SheetGrid grid, const QPageLayout& page, qreal caption,
                                     qreal heading)
{
    const QRectF body = page.paintRect(QPageLayout::Millimeter).adjusted(0, heading, 0, 0);
    const PanelGrid places = panelGrid(grid, body, caption, Gap);
    std::vector<QRectF> panels;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(grid.panelsPerPage()); ++slot)
        panels.push_back(places.panel(slot, grid));
    return panels;
}

bool ExportSheet(const SheetPanels& panels, SheetGrid grid, const QPageLayout& page,
                 const QString& path, QString* reason, SheetFault* fault,
                 const SheetOptions& options)
{
    SheetFault ignored = SheetFault::NotWritten;
    SheetFault& why = fault ? *fault : ignored;
    why = SheetFault::NotWritten;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return savePdfSheet(panels, grid, page, path, reason, &why, options);
    if (suffix == QLatin1String("png"))
        return savePngSheet(panels, grid, page, path, reason, &why, options);
    *reason = QStringLiteral("a sheet is written as .pdf or .png");
    return false;
}

} // namespace quillon
