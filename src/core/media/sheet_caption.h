#pragma once

#include "core/media/formula_painter.h"
#include "core/media/sheet.h"
#include "core/plot/canvas.h"

#include <QPaintDevice>

#include <cstddef>
#include <vector>

namespace quillon {

// Above a panel's first caption, in millimetres: room for the numbers of an axis along its
// bottom edge.
inline constexpr qreal CaptionGap = 5;

// The line that ends a caption with the curves it does not list.
Formula moreCurvesLine(std::size_t curves);

// The caption under a panel: the first kept of its canvas's caption formulas, then, for
// the rest and for the graphs the canvas only counted, "另有 N 条曲线".
std::vector<Formula> captionLines(const Canvas& canvas, std::size_t kept, bool radians);

// How a panel's caption is set: the caption formulas it lists and the height it takes
// with the gap above it.
struct CaptionPlan {
    std::size_t kept;
    qreal height;
};

// The caption of the canvas in at most room (device units): every formula when they fit,
// else as many as fit with the line that counts the rest; one with that line when none do,
// which then takes more than room.
CaptionPlan planCaption(const Canvas& canvas, QPaintDevice* device, qreal mm, qreal room, bool radians);

// The caption lines of panel i: its number first, when the sheet numbers them.
std::vector<Formula> numberedCaption(std::vector<Formula> lines, std::size_t i, const SheetOptions& options);

} // namespace quillon
