#include "core/media/picture_export.h"
#include "core/media/output_words.h"

#include "core/media/painting.h"
#include "core/media/save_file.h"
#include "core/media/stroke_painter.h"
#include "core/modules/program_module.h"
#include "core/modules/svg_engine.h"
#include "core/plot/image_memory.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QIODevice>

#include <memory>

namespace quillon {
namespace {

// The image with a colour table, when it has no more than 256 colours (a canvas has
// its background and a few line colours): the same pixels, a third of the data to write.
QImage paletted(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    QImage indexed = allocateImage(image.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        // Runs of one colour are the rule: look the colour up only where it changes.
        QRgb run = 0;
        uchar index = 0;
        for (int x = 0; x < width; ++x) {
            if (x == 0 || from[x] != run) {
                run = from[x];
                qsizetype found = colours.indexOf(run);
                if (found < 0) {
                    if (colours.size() == 256)
                        return image;
                    found = colours.size();
                    colours << run;
                }
                index = static_cast<uchar>(found);
            }
            to[x] = index;
        }
    }
    indexed.setColorTable(colours);
    indexed.setDevicePixelRatio(image.devicePixelRatio());
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}

bool saveImage(const QImage& image, const QString& path, const char* format, QString* reason,
               Flush flush = Flush::First)
{
    const bool png = qstrcmp(format, "png") == 0;
    return saveEncodedImage(png ? paletted(image) : image, format, png ? FastPngQuality : -1, path, reason, flush);
}

// The SVG module, loaded on the first SVG written, once for the process; null, with the
// reason, when it cannot be loaded.
const SvgEngine* svgEngine(QString* reason)
{
    static QString unloaded;
    static const SvgEngine* const engine = moduleEngine<const SvgEngine>(
        QStringLiteral("quillon-svg"), QStringLiteral("矢量图"), "quillonSvgEngine", &unloaded);
    if (!engine)
        *reason = unloaded;
    return engine;
}

bool saveSvg(const Drawing& drawing, const QString& path, QString* reason, Flush flush)
{
    const SvgEngine* engine = svgEngine(reason);
    if (!engine)
        return false;
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        const QRect area(QPoint(0, 0), drawing.image.size());
        // At the CSS 96 pixels to the inch a viewer shows it as large as the image. The
        // title and description are what a document editor or a screen reader gives for
        // the picture.
        const std::unique_ptr<QPaintDevice> svg = engine->generator(
            &file, area, qRound(96 * drawing.image.devicePixelRatio()),
            drawing.title.isEmpty() ? QStringLiteral("Quillon") : drawing.title, drawing.description);
        return paintDocument(*svg, messages::SvgNotStarted, messages::SvgNotFinished, why, [&](QPainter& painter) {
            // No text is drawn, but every group states a font: give it a valid one even
            // where there is no GUI application to lend its own.
            painter.setFont(QFont(QString(), 12));
            drawing.paint(painter, area, screenStyle(drawing, area));
            return true;
        });
    }, flush);
}

bool savePdf(const Drawing& drawing, const QString& path, QString* reason, Flush flush)
{
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        QPdfWriter pdf(&file);
        setDocumentInfo(pdf, drawing.title, drawing.description);
        // One page as large as the image shows on a 96-dpi screen, drawn in image pixels.
        const QSize pixels = drawing.image.size();
        const qreal ratio = drawing.image.devicePixelRatio();
        pdf.setResolution(qRound(96 * ratio));
        if (!setPdfPage(pdf,
                        QPageLayout(QPageSize(QSizeF(pixels) * (72 / (96 * ratio)),
                                              QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF()),
                        why))
            return false;
        return paintDocument(pdf, messages::PdfNotStarted, messages::PdfNotFinished, why, [&](QPainter& painter) {
            const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
            drawing.paint(painter, page, screenStyle(drawing, page));
            return true;
        });
    }, flush);
}

} // namespace

bool saveEncodedImage(const QImage& image, const char* format, int quality, const QString& path,
                      QString* reason, Flush flush)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) {
        *reason = writer.errorString();
        return false;
    }
    return saveFile(
        path, reason,
        [&encoded](QIODevice& file, QString* why) {
            if (file.write(encoded) == encoded.size())
                return true;
            *why = file.errorString();
            return false;
        },
        flush);
}

void setDocumentInfo(QPdfWriter& pdf, const QString& title, const QString& subject)
{
    const QString shown = title.isEmpty() ? QStringLiteral("Quillon") : title;
    pdf.setCreator(QStringLiteral("Quillon"));
    pdf.setTitle(shown);
    if (subject.isEmpty())
        return;
    // The writer's document information has no subject: the XMP metadata carries it.
    const auto alt = [](const QString& text) {
        return QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>")
            .arg(text.toHtmlEscaped());
    };
    pdf.setDocumentXmpMetadata(
        QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                       "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                       "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
                       "<dc:title>%1</dc:title><dc:description>%2</dc:description>"
                       "<xmp:CreatorTool>Quillon</xmp:CreatorTool>"
                       "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
            .arg(alt(shown), alt(subject))
            .toUtf8());
}

bool setPdfPage(QPdfWriter& pdf, const QPageLayout& page, QString* reason)
{
    if (page.isValid() && pdf.setPageLayout(page))
        return true;
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    *reason = QString::fromUtf8(messages::PdfPageRefused)
                  .arg(size.width(), 0, 'f', 1)
                  .arg(size.height(), 0, 'f', 1);
    return false;
}

std::optional<PictureFormat> pictureFormatOf(const QString& path)
{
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

bool ExportPicture(const Canvas& canvas, const QString& path, QString* reason, Flush flush)
{
    return ExportPicture(canvasDrawing(canvas), path, reason, flush);
}

bool ExportPicture(const Drawing& drawing, const QString& path, QString* reason, Flush flush)
{
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        *reason = QString::fromUtf8(messages::UnknownPictureFormat);
        return false;
    }
    // A picture never stands in for lines that were not kept.
    if (!drawing.vectorsComplete && (*format == PictureFormat::Svg || *format == PictureFormat::Pdf)) {
        *reason = QString::fromUtf8(messages::TooManyPointsForVectors);
        return false;
    }
    if (*format == PictureFormat::Svg)
        return saveSvg(drawing, path, reason, flush);
    if (*format == PictureFormat::Pdf)
        return savePdf(drawing, path, reason, flush);
    return saveImage(drawing.image, path, *format == PictureFormat::Png ? "png" : "bmp", reason,
                     flush);
}

bool SavePicture(const QImage& image, const QString& path, QString* reason)
{
    return saveImage(image, path, "bmp", reason);
}

bool isSavedPicture(const QString& path, QSize size)
{
    // Read only once it is known to be a plain file: a FIFO would block the reader.
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return false;
    QImageReader reader(path, "bmp");
    return reader.canRead() && reader.size() == size;
}

} // namespace quillon
