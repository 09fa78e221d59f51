#pragma once

#include "core/plot/canvas.h"

#include <QPointF>
#include <QString>

#include <cstddef>

namespace quillon {

// What the trace point says of the key points of its graph it has reached, at an image
// place: "最大值点 (π/2, 1)", each with its exact coordinates, separated by "，"; empty
// where it reaches none. A point is reached within half a stop of the trace point.
QString keyPointsReached(const Canvas& canvas, std::size_t graph, const QPointF& image);

} // namespace quillon
