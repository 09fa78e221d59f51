#pragma once

#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/plot/graph.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace quillon {

struct PanelDrawing;

// What a teacher chooses for a sheet beyond its layout: the angles written in π, and the
// facts of each curve on the answer key.
struct SheetChoices {
    bool radians = false; // the trigonometric captions in π: y = 2sin(2x + π/3)，x ∈ [0, 2π]
    bool facts = false;   // the key lists 振幅, 周期, 初相, 离心率 … under each panel
};

// A graph's caption: its formula with the range after it ("y = 2sin(2x + 30°)，0° ≤ x ≤
// 360°"); with radians the angles of a trigonometric plot in π ("y = 2sin(2x + π/6)，x ∈
// [0, 2π]"), other plots as they are.
Formula captionOf(const Graph& graph, bool radians);

// The facts the answer key lists under a panel's key points, with facts on: each graph's,
// a few to a line; with radians an angle is said in π alone. None without facts.
std::vector<Formula> factLines(const Canvas& canvas, const SheetChoices& choices);
// The tables the graphs set out (f′'s monotonicity table), a line a row, its cells apart
// by two spaces: the answer key lists them.
std::vector<Formula> tableLines(const Canvas& canvas);

// The sheet's reference curve on the panel, when it has one: thin and grey, under the
// panel's own curves, in the panel's frame.
void paintReferenceCurve(QPainter& painter, const PanelDrawing& panel, const QRectF& target);

} // namespace quillon
