#pragma once

#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/view/view_marks.h"

#include <QString>

namespace quillon {

// Whether the path names a TikZ picture: .tex in any case.
bool isTikzFile(const QString& path);

// The formula in LaTeX's math mode: functions as \sin, exponents as ^{…}, bases as _{…},
// fractions as \frac{…}{…}, the program's signs as LaTeX's (−, ≤, °, π, ，).
QString latexOf(const Formula& formula);

// The canvas's view as a TikZ picture, 8 cm square, for \input in a LaTeX document that
// loads tikz: the axes, the ticks with numbers and the grid as the options ask, each
// curve as its coordinates in world units clipped to the frame, the captions under it in
// math mode. The file is replaced only once it is complete; on failure returns false and
// sets reason.
bool ExportTikz(const Canvas& canvas, const ViewOptions& marks, const QString& path,
                QString* reason);

} // namespace quillon
