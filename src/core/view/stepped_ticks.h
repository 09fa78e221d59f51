#pragma once

#include "core/view/tick_step.h"
#include "core/view/view_marks.h"

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// Ticks along one axis at every multiple of the step, from `from` to `to` over `length`
// device units, labelled in π for a step in π and in plain numbers else: every tick where
// the labels, labelWidth(text) wide, keep gap apart and inside the length, else every
// second, third … tick. Nothing when the step would give more ticks than an axis takes,
// so that the axis chooses its own.
std::optional<std::vector<AxisTick>> steppedTicks(double from, double to, double length,
                                                  const TickStep& step,
                                                  const std::function<double(const QString&)>& labelWidth,
                                                  double gap);

// The ticks of an axis at the step chosen for it, when it has one that suits it (a step in
// π for an axis in π, a number for a plain one) and gives no more ticks than an axis takes;
// else the ones the axis chooses itself (axisTicks).
std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                const std::optional<TickStep>& step,
                                const std::function<double(const QString&)>& labelWidth,
                                double minimumSpacing);

} // namespace quillon
