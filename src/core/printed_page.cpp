/*
 * Places a drawing as one centred square on a printed page, and writes such a page as a PDF. Both
 * go through paintPrintedPage, which works in device dots at the given resolution, so the PDF has
 * the same layout as any other painter given that page and resolution. The export runs inside
 * saveFile, whose callback reports failure through its return value and the reason.
 */
#include "core/printed_page.h"

#include "core/picture_export.h"
#include "core/save_file.h"
#include "core/stroke_painter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QIODevice>

#include <algorithm>

namespace quillon {

void paintPrintedPage(QPainter& painter, const Drawing& drawing, const QPageLayout& page,
                      int resolution)
{
    // Dots per millimetre: 600 dots per inch give about 23.6.
    const qreal mm = resolution / 25.4;
    const QRectF paper = page.fullRectPixels(resolution);
    const QRectF printable = page.paintRectPixels(resolution);
    const qreal side =
        std::min({PrintedSideMillimetres * mm, printable.width(), printable.height()});
    QRectF square(0, 0, side, side);
    square.moveCenter(paper.center());
    // Centred on the paper, but inside what the printer can reach.
    square.moveLeft(std::clamp(square.left(), printable.left(), printable.right() - side));
    square.moveTop(std::clamp(square.top(), printable.top(), printable.bottom() - side));
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangles are measured from the paper's corner, but the painter's origin is the corner
    // of the printable area, hence the shift.
    drawing.paint(painter, square.translated(-printable.topLeft()), paperStyle(mm));
}

bool ExportPrintedPdf(const Drawing& drawing, const QPageLayout& page, int resolution,
                      const QString& path, QString* reason)
{
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QPdfWriter pdf(&file);
        setDocumentInfo(pdf);
        pdf.setResolution(resolution);
        // Resolution and page are set before the painter begins, since the first page starts with
        // it.
        if (!setPdfPage(pdf, page, why))
            return false;
        QPainter painter;
        if (!painter.begin(&pdf)) {
            *why = QStringLiteral("cannot start the PDF drawing");
            return false;
        }
        paintPrintedPage(painter, drawing, page, resolution);
        // Ended explicitly, so that a failure to finish the document is still reported before the
        // file is committed.
        if (!painter.end()) {
            *why = QStringLiteral("cannot finish the PDF drawing");
            return false;
        }
        return true;
    });
}

} // namespace quillon
