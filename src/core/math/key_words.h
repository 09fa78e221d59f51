#pragma once

#include "core/math/key_point.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillon {

class Canvas;

// The Chinese name of a kind: 零点, 最大值点, 极大值点, 焦点, 渐近线 ...
QString keyKindWord(KeyKind kind);

// The key points and facts of one graph for its line of the canvas's description:
// "最大值点 (π/2, 1)，零点 0、π、2π；振幅 1，周期 2π。"; empty when it has none.
QString keyPointsSentence(const Canvas& canvas, std::size_t graph);

// For the canvas's description while 关键点 is on: each graph's key points after its
// function and formula, one sentence a graph that has any:
// "正弦函数 y = sin(x) 的关键点：最大值点 (π/2, 1)，零点 0、π、2π；振幅 1，周期 2π。"
QStringList keyPointNotes(const Canvas& canvas);

// What the trace point says on a key point: "最大值点 x = π/2（90°），y = 1"; x in π and
// degrees for a trigonometric plot.
QString keyPointSentence(const KeyPoint& point, bool xInRadians);

// What a lesson states of the graph's curve, its facts on one line: "振幅 2，周期 π，初相
// π/3（60°）"; empty when it states none.
QString curveFacts(const Canvas& canvas, std::size_t graph);

// The key points the trace point walks to along a graph with Page Down and Page Up: its
// points (not its lines) and where it meets the curves drawn before and after it, in
// order of x.
std::vector<KeyPoint> walkableKeyPoints(const Canvas& canvas, std::size_t graph);
// The next (forward) or previous one: from the one the trace point is on, else the first
// after (before) x. Nothing past either end.
std::optional<std::size_t> keyPointStep(const std::vector<KeyPoint>& points,
                                        std::optional<std::size_t> on, double x, bool forward);

} // namespace quillon
