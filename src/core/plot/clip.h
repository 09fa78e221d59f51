#pragma once

#include <QPointF>

#include <optional>
#include <utility>

namespace quillon {

// A rectangle of world coordinates with its edges in single precision.
struct ClipBox {
    float left, right, bottom, top; // left <= right, bottom <= top
};

// The part of the segment from (x1, y1) to (x2, y2) that lies in the box, or nothing;
// its ends in the order of the segment's.
// The ends and the box edges are single-precision values, so the crossings can be
// computed from exact products: they come out right to the last bits even when the
// ends lie at the far ends of the single range and the box is a few units wide.
std::optional<std::pair<QPointF, QPointF>> clipSegment(float x1, float y1, float x2, float y2,
                                                       const ClipBox& box);

} // namespace quillon
