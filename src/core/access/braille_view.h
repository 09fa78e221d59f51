#pragma once

#include "core/plot/canvas.h"

#include <QString>

#include <optional>

namespace quillon {

// The width of the braille view when none is asked for, and the widest it may be.
inline constexpr int DefaultBrailleCells = 40;
inline constexpr int MaxBrailleCells = 1000;

// What the canvas shows for a refreshable braille display or an embosser that takes text:
// the picture as lines of 8-dot Unicode braille, `cells` cells wide, each cell 2 × 4
// dots, a dot raised where the picture has ink (its curves and axes) in the part of the
// image under it; a blank line; then the canvas's description in braille, in lines of the
// same width. Nothing when liblouis fails, and reason says why.
std::optional<QString> brailleView(const Canvas& canvas, int cells, QString* reason = nullptr);

// Writes that text as UTF-8, replacing a file of that name only once the new one is
// complete. On failure returns false and sets reason.
bool ExportBrailleView(const Canvas& canvas, int cells, const QString& path, QString* reason);

} // namespace quillon
