#pragma once

#include "core/math/key_point.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace quillon {

class Canvas;

// The word a table of key points uses for the kind: "zero", "y-intercept", "maximum", ...
const char* keyKindName(KeyKind kind);

// The key points of the graph-th graph drawn on the canvas since its last clear, within
// the graph's range and the canvas's frame, in order of x: its own, then where its curve
// meets the curves drawn before it.
std::vector<KeyPoint> keyPointsOf(const Canvas& canvas, std::size_t graph);

} // namespace quillon
