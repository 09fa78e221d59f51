/*
 * Lays out one drawing with its captions on a page, for a painter given to it or for a PDF it
 * saves. Positions are worked out in device pixels from the paper's corner, then shifted to the
 * printable area's corner for painting. The PDF path runs the same layout inside saveFile, so a
 * refused page or failed painting leaves the old file in place.
 */
#include "core/media/printed_page.h"
#include "core/media/output_words.h"

#include "core/media/painting.h"
#include "core/media/picture_export.h"
#include "core/media/save_file.h"
#include "core/media/sheet_panel.h"
#include "core/media/stroke_painter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QIODevice>

#include <algorithm>

namespace quillon {
namespace {

// Between the picture and its captions.
constexpr qreal CaptionGapMillimetres = 4;

} // namespace

void paintPrintedPage(QPainter& painter, const Drawing& drawing, const QPageLayout& page,
                      int resolution, const std::vector<Formula>& captions)
{
    const qreal mm = resolution / 25.4;
    const QRectF paper = page.fullRectPixels(resolution);
    const QRectF printable = page.paintRectPixels(resolution);
    const qreal gap = captions.empty() ? 0 : CaptionGapMillimetres * mm;
    const qreal below = captions.empty() ? 0 : gap + captionLinesHeight(captions, painter.device());
    // At 254 dots per inch a millimetre is 10 pixels: a printable area 1900 wide and 1000 high
    // with 300 for gap and captions gives min(1200, 1900, 700) = 700. Captions taller than the
    // area give 0, not a negative side.
    const qreal side = std::max<qreal>(
        0, std::min({PrintedSideMillimetres * mm, printable.width(), printable.height() - below}));
    QRectF square(0, 0, side, side);
    square.moveCenter(paper.center());
    // Centred on the paper, but inside what the printer can reach.
    square.moveLeft(std::clamp(square.left(), printable.left(), printable.right() - side));
    // Captions count here, so they can push the square above the paper's centre.
    square.moveTop(std::clamp(square.top(), printable.top(), printable.bottom() - side - below));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF onPrinter = square.translated(-printable.topLeft());
    drawing.paint(painter, onPrinter, paperStyle(mm));
    paintCaptionLines(painter, captions, onPrinter.center().x(), onPrinter.bottom() + gap,
                      printable.width());
}

bool ExportPrintedPdf(const Drawing& drawing, const QPageLayout& page, int resolution,
                      const QString& path, QString* reason, const std::vector<Formula>& captions)
{
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QPdfWriter pdf(&file);
        setDocumentInfo(pdf, drawing.title, drawing.description);
        // Must equal the resolution given to paintPrintedPage, or its pixel sizes would not match
        // the page.
        pdf.setResolution(resolution);
        if (!setPdfPage(pdf, page, why))
            return false;
        return paintDocument(pdf, messages::PdfNotStarted, messages::PdfNotFinished, why, [&](QPainter& painter) {
            paintPrintedPage(painter, drawing, page, resolution, captions);
            return true;
        });
    });
}

} // namespace quillon
