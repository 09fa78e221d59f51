#pragma once

#include "core/plot/canvas.h"
#include "core/media/save_file.h"
#include "core/media/stroke_painter.h"

#include <QString>

#include <optional>

class QPageLayout;
class QPdfWriter;

namespace quillon {

enum class PictureFormat { Bmp, Png, Svg, Pdf };

// The format that a file name asks for by its extension, .bmp, .png, .svg or .pdf in any
// case.
std::optional<PictureFormat> pictureFormatOf(const QString& path);

// Writes the canvas in the format of the path's extension: its image as a Windows bitmap
// or PNG, or its strokes since the last Cls as vectors on its background, at the image's
// size, as SVG or as a PDF of one page that size; refused when the canvas has not kept all
// its strokes. A file of that name is replaced only once the new one is complete. On
// failure, an unknown extension included, returns false and sets reason.
bool ExportPicture(const Canvas& canvas, const QString& path, QString* reason,
                   Flush flush = Flush::First);

// The same for any drawing: its image as BMP or PNG, its vectors as SVG or PDF.
bool ExportPicture(const Drawing& drawing, const QString& path, QString* reason,
                   Flush flush = Flush::First);

// The PNG writer's quality that is zlib's level 1, the fastest that compresses: Qt's PNG
// writer sets the level from the quality.
inline constexpr int FastPngQuality = 85;

// Writes the image in the format ("png", "bmp") at the writer's quality (-1 for its
// default) through saveFile, encoded in memory first: Qt's PNG writer loses memory when
// the file fails under it.
bool saveEncodedImage(const QImage& image, const char* format, int quality, const QString& path,
                      QString* reason, Flush flush = Flush::First);

// The creator and title that every PDF Quillon writes carries: "Quillon" unless a title is
// given; a subject given goes into its XMP metadata as its description.
void setDocumentInfo(QPdfWriter& pdf, const QString& title = {}, const QString& subject = {});

// Gives the PDF the page layout; a layout without a size, or one the writer refuses (it
// would write another page), is reported with its size as the reason.
bool setPdfPage(QPdfWriter& pdf, const QPageLayout& page, QString* reason);

} // namespace quillon
