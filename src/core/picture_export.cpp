#include "core/picture_export.h"

#include "core/stroke_painter.h"

#include <QFileInfo>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace quillon {
namespace {

// Opens the file, lets write fill it and commits it; nothing is left behind on failure.
template <typename Write>
bool saveFile(const QString& path, QString* reason, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!write(file, reason)) {
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            return false;
        }
        // The writer only learns that a write failed. Committing flushes the rest, which
        // tells the system's reason (a full disk), and after a failed write it never
        // replaces the old file.
        file.commit();
        *reason = file.errorString();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool saveImage(const QImage& image, const QString& path, const char* format, QString* reason)
{
    return saveFile(path, reason, [&](QSaveFile& file, QString* why) {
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
        if (!painter.end()) {
            *why = QStringLiteral("cannot finish the SVG drawing");
            return false;
        }
        return true;
    });
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

bool ExportPicture(const Canvas& canvas, const QString& path, QString* reason)
{
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        *reason = QStringLiteral("unknown picture format; use .bmp, .png or .svg");
        return false;
    }
    if (*format == PictureFormat::Svg)
        return saveSvg(canvas, path, reason);
    return saveImage(canvas.Image(), path, *format == PictureFormat::Png ? "png" : "bmp", reason);
}

bool SavePicture(const QImage& image, const QString& path, QString* reason)
{
    return saveImage(image, path, "bmp", reason);
}

} // namespace quillon
