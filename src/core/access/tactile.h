#pragma once

#include "core/plot/canvas.h"
#include "core/view/view_marks.h"

#include <QPageLayout>
#include <QString>

namespace quillon {

// The page a tactile graph is drawn on unless another is asked for.
inline constexpr const char* DefaultTactilePage = "a4";

// Writes the canvas's view for touch (tactilePage, its key points with the options'
// 关键点) on the page, as SVG or PDF by the
// path's extension: black on white, for swell paper or an embosser's graphics mode. In
// the SVG every shape carries a <title> with what it is, for touch-reader tablets; a key
// that needs pages after the graph's is written to a PDF only. A file
// of that name is replaced only once the new one is complete. On failure, another
// extension included, returns false and sets reason.
bool ExportTactile(const Canvas& canvas, const ViewOptions& options, const QPageLayout& page,
                   const QString& path, QString* reason);

} // namespace quillon
