#pragma once

#include "core/plot/plot_procedure.h"

#include <QString>

#include <map>

namespace quillon {

// The derivative unit's press: what it draws over a curve already on the canvas, as an
// entry of the document like a plot's press, so that undo, sessions and every medium
// take it. Its texts: DerivativeWhat (one of the words below), the curve's graph counted
// from 1 since the last clear (none: the last curve a plot drew), its branch counted
// from 1 for a curve that is no function of x (none: every branch), and the values the
// step needs, each a number or a formula of numbers and π ("π/6").
inline constexpr char DerivativePlot[] = "frmDerivative";
inline constexpr char DerivativeWhat[] = "what";
inline constexpr char DerivativeGraph[] = "graph";
inline constexpr char DerivativeBranch[] = "branch";
// With the tangent step, "1": its normal is drawn with it, in the same press, so that one
// undo takes both.
inline constexpr char DerivativeWithNormal[] = "normal";

// What the press draws, and the texts each reads.
struct DerivativeStep {
    const char* word;       // the value of DerivativeWhat: "tangent"
    const char* caption;    // its graph's name: "切线"
    const char* fields[2];  // the values it reads, nullptr for none
};
const std::vector<DerivativeStep>& derivativeSteps();

// Whether the graph is one the derivative unit drew (f′, a tangent, an area): the steps
// without a graph named take the last curve that is not.
bool drawnByDerivativeUnit(const Graph& graph);
// Whether the graph is a line or an area the unit drew over a curve (a tangent, normal,
// secant, area), not a curve of its own as f′ is.
bool drawnOverACurve(const Graph& graph);

// Runs the press; false, with a message, where it cannot (no curve, a bad value, a point
// outside the range or where f has no value, a > b).
bool runDerivativePress(const std::map<QString, QString>& texts, const PlotContext& context);

// Why no window could have made the press (an unknown step or text), empty when one could.
QString derivativePressProblem(const std::map<QString, QString>& texts);

} // namespace quillon
