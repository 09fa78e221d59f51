/*
 * Writes a canvas, or a bare image, to a file as pixels or as vectors. ExportPicture picks the
 * route from the path's extension: SVG and PDF pass the canvas to the same paintStrokes on
 * different paint devices, while PNG and BMP encode its finished image. Each writer works inside a
 * callback given to saveFile, where it sets the reason and returns false on trouble.
 */
#include "core/picture_export.h"

#include "core/save_file.h"
#include "core/stroke_painter.h"

#include <QFileInfo>
#include <QFont>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace quillon {
namespace {

bool saveImage(const QImage& image, const QString& path, const char* format, QString* reason)
{
    return saveFile(path, reason, [&](QSaveFile& file, QString* why) {
        // The format is stated rather than taken from the file name, because SavePicture writes a
        // bitmap whatever extension the path has.
        QImageWriter writer(&file, format);
        if (writer.write(image))
            return true;
        *why = writer.errorString();
        return false;
    });
}

bool saveSvg(const Canvas& canvas, const QString& path, QString* reason)
{
    return saveFile(path, reason, [&](QSaveFile& file, QString* why) {
        const QRect area(QPoint(0, 0), canvas.Image().size());
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(area.size());
        svg.setViewBox(area);
        // At the CSS 96 pixels to the inch a viewer shows it as large as the image.
        svg.setResolution(qRound(96 * canvas.Image().devicePixelRatio()));
        svg.setTitle(QStringLiteral("Quillon"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            *why = QStringLiteral("cannot start the SVG drawing");
            return false;
        }
        // No text is drawn, but every group states a font: give it a valid one even
        // where there is no GUI application to lend its own.
        painter.setFont(QFont(QString(), 12));
        paintStrokes(painter, canvas, area, canvasStyle(canvas, area));
        // Ended by hand and not by the destructor, which could not report a failure; a failed end
        // makes the callback fail too.
        if (!painter.end()) {
            *why = QStringLiteral("cannot finish the SVG drawing");
            return false;
        }
        return true;
    });
}

bool savePdf(const Canvas& canvas, const QString& path, QString* reason)
{
    return saveFile(path, reason, [&](QSaveFile& file, QString* why) {
        QPdfWriter pdf(&file);
        setDocumentInfo(pdf);
        // One page as large as the image shows on a 96-dpi screen, drawn in image pixels.
        const QSize pixels = canvas.Image().size();
        const qreal ratio = canvas.Image().devicePixelRatio();
        // Resolution and page size are matched so that one unit is one image pixel: an image 800
        // pixels wide at ratio 2 gives 192 dpi and a page of 800 × 72 / 192 = 300 points, which is
        // 300 / 72 × 192 = 800 units. Both are set before the painter begins, since that starts
        // the first page.
        pdf.setResolution(qRound(96 * ratio));
        // ExactMatch keeps the computed size from snapping to a standard paper size near it, and
        // the empty margins leave the whole page to paint on.
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(pixels) * (72 / (96 * ratio)), QPageSize::Point, QString(),
                      QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            *why = QStringLiteral("cannot start the PDF drawing");
            return false;
        }
        const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
        paintStrokes(painter, canvas, page, canvasStyle(canvas, page));
        if (!painter.end()) {
            *why = QStringLiteral("cannot finish the PDF drawing");
            return false;
        }
        return true;
    });
}

} // namespace

void setDocumentInfo(QPdfWriter& pdf)
{
    pdf.setCreator(QStringLiteral("Quillon"));
    pdf.setTitle(QStringLiteral("Quillon"));
}

std::optional<PictureFormat> pictureFormatOf(const QString& path)
{
    // Only what follows the last dot counts: "a.b.PNG" is a PNG, while "a.png.bak" and a name
    // without a dot have no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return PictureFormat::Pdf;
    return std::nullopt;
}

bool ExportPicture(const Canvas& canvas, const QString& path, QString* reason)
{
    // reason must point to a string, as an unknown extension writes to it directly.
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        *reason = QStringLiteral("unknown picture format; use .bmp, .png, .svg or .pdf");
        return false;
    }
    if (*format == PictureFormat::Svg)
        return saveSvg(canvas, path, reason);
    if (*format == PictureFormat::Pdf)
        return savePdf(canvas, path, reason);
    return saveImage(canvas.Image(), path, *format == PictureFormat::Png ? "png" : "bmp", reason);
}

bool SavePicture(const QImage& image, const QString& path, QString* reason)
{
    return saveImage(image, path, "bmp", reason);
}

} // namespace quillon
