#pragma once

#include "func/relation_solver.h"

#include <vector>

namespace quillon {

// How a relation is drawn on a canvas of lines, so that every medium that replays the
// canvas shows it, and in black and white.

// A region as hatching: lines at 45°, HatchSpacing pixels apart, over the pixels proven
// inside, each run of them one line.
inline constexpr int HatchSpacing = 6;
std::vector<WorldSegment> hatching(const RelationPicture& picture, const RelationFrame& frame);

// A boundary left out of its region (< >) dashed: the pieces in every other block of a
// few pixels.
std::vector<WorldSegment> dashed(const std::vector<WorldSegment>& curve, const RelationFrame& frame);

// A small × over each pixel that could not be decided.
std::vector<WorldSegment> undecidedMarks(const RelationPicture& picture, const RelationFrame& frame);

// The pieces of a curve joined where they meet, end to end: long strokes instead of one
// per pixel.
std::vector<std::vector<QPointF>> chains(const std::vector<WorldSegment>& segments);

} // namespace quillon
