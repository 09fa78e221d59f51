#pragma once

#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/media/stroke_painter.h"

#include <QPageLayout>
#include <QString>

#include <vector>

class QPainter;

namespace quillon {

// The side of the printed picture, unless the printable area is smaller.
inline constexpr qreal PrintedSideMillimetres = 120;

// Draws the picture as it is printed: its vectors as thin black lines in a square of
// 12 cm, or of the printable width or height where that is smaller, centred on the
// paper, with the caption lines under it set as a sheet's (the square smaller where they
// need the room). The painter works on a device with the page layout at the resolution
// (dots per inch), its origin at the printable area's corner as on a printer.
void paintPrintedPage(QPainter& painter, const Drawing& drawing, const QPageLayout& page,
                      int resolution, const std::vector<Formula>& captions = {});

// The printed page as a one-page PDF, for printing to a file: the file is replaced only
// once it is complete. On failure returns false and sets reason.
bool ExportPrintedPdf(const Drawing& drawing, const QPageLayout& page, int resolution,
                      const QString& path, QString* reason,
                      const std::vector<Formula>& captions = {});

} // namespace quillon
