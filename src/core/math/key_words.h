#pragma once

#include "core/math/key_point.h"

#include <QString>

#include <cstddef>

namespace quillon {

class Canvas;

// The Chinese name of a kind: 零点, 最大值点, 焦点, 渐近线 ...
QString keyKindWord(KeyKind kind);

// The key points and facts of one graph for its line of the canvas's description:
// "最大值点 (π/2, 1)，零点 0、π、2π；振幅 1，周期 2π。"; empty when it has none.
QString keyPointsSentence(const Canvas& canvas, std::size_t graph);

// What the trace point says on a key point: "最大值点 x = π/2（90°），y = 1"; x in π and
// degrees for a trigonometric plot.
QString keyPointSentence(const KeyPoint& point, bool xInRadians);

} // namespace quillon
