#pragma once

#include "core/math/graph_math.h"
#include "func/relation_solver.h"

#include <memory>

namespace quillon {

// What a relation's picture says in words and points: where its curves meet the axes
// (each found by a change of sign proven at its ends, exact where the value there is
// exactly 0) and one another (by a change of sign along a traced piece), the shape of a
// line's curve or region, an empty region, and the pixels left undecided.
std::shared_ptr<const GraphMath> relationMath(const std::shared_ptr<const Relation>& relation,
                                              const RelationPicture& picture, const RelationFrame& frame);

// The words for one line of a relation: "圆内部及边界", "椭圆", "直线上方（不含边界）";
// empty when its shape is not one of those.
QString shapeWords(const Relation& relation, const RelationLine& line);

} // namespace quillon
