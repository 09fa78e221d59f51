#pragma once

#include "core/canvas.h"

#include <QString>

#include <optional>

namespace quillon {

enum class PictureFormat { Bmp, Png, Svg };

// The format that a file name asks for by its extension, .bmp, .png or .svg in any case.
std::optional<PictureFormat> pictureFormatOf(const QString& path);

// Writes the canvas in the format of the path's extension: its image as a Windows bitmap
// or PNG, or its strokes since the last Cls as SVG vectors on its background, at the
// image's size (the image itself in the SVG, with a description that says so, when the
// canvas has not kept all its strokes). A file of that name is replaced only once the
// new one is complete. On
// failure, an unknown extension included, returns false and sets reason.
bool ExportPicture(const Canvas& canvas, const QString& path, QString* reason);

} // namespace quillon
