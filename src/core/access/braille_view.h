#pragma once

#include "core/plot/canvas.h"
#include "core/view/view_marks.h"

#include <QString>

#include <optional>

namespace quillon {

// The width of the braille view when none is asked for, and the widest it may be.
inline constexpr int DefaultBrailleCells = 40;
inline constexpr int MaxBrailleCells = 1000;

// What the canvas shows for a refreshable braille display or an embosser that takes text:
// the picture as lines of 8-dot Unicode braille, `cells` cells wide, each cell 2 × 4
// dots, a dot raised where a line of the picture passes in the part of the image under
// it, the axes solid and overlaid curves in dot patterns of their own (solid, dashed,
// dotted in turn); a blank line; then the canvas's description in braille, in lines of
// the same width, which names each overlaid curve's pattern and, with the view's 关键点,
// each curve's key points and facts (its period); last a line of scale, what one cell
// spans in x and in y. Where the canvas has not kept every line its picture's ink is
// read instead, all solid. Nothing when liblouis fails, and reason says why.
std::optional<QString> brailleView(const Canvas& canvas, int cells, const ViewOptions& options,
                                   QString* reason = nullptr);

// Writes that text as UTF-8, replacing a file of that name only once the new one is
// complete. On failure returns false and sets reason.
bool ExportBrailleView(const Canvas& canvas, int cells, const ViewOptions& options,
                       const QString& path, QString* reason);

} // namespace quillon
