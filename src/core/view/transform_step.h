#pragma once

#include "core/view/press_document.h"

#include <QString>

#include <functional>
#include <vector>

namespace quillon {

// The order a teacher takes the steps from y = sin x in: the shift by φ first, then ω,
// then A (先平移后伸缩); or ω first, then the shift by φ/ω, then A (先伸缩后平移); the
// vertical shift k comes last in both.
enum class StepOrder { ShiftFirst, StretchFirst };

// One of the five points of a period (五点法): where ωx + φ is 0, π/2, π, 3π/2, 2π.
struct FivePoint {
    double x;
    double y;
    QString exact; // "(−π/3, 0)"
};

// One step's curve: its formula ("y = sin(x + π/3)"), how it comes from the curve before
// ("向左平移 π/3 个单位"; empty for y = sin x itself), the press that draws it over the
// one period its five points span (a typed formula, so it replays as any press does),
// and those points.
struct TransformStep {
    QString formula;
    QString change;
    Press press;
    std::vector<FivePoint> points;
};

// The steps a press's curve takes from y = sin x, for the windows that show them; none
// for a press without.
using PressSteps = std::function<std::vector<TransformStep>(const Press&, StepOrder)>;

} // namespace quillon
