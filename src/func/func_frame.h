#pragma once

#include "core/plot/graph.h"

#include <QPointF>

#include <optional>
#include <utility>
#include <vector>

// The frame a typed function is shown in, chosen from its curve, and the curve's segments
// cut to a box around it.
namespace quillon::func_frame {

struct Span {
    double low;
    double high;
};

Span fitted(const std::vector<double>& values, Span otherwise);
Span withMargin(Span s);
void squared(Span& a, Span& b);
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF a, QPointF b, const WorldFrame& box);

} // namespace quillon::func_frame
