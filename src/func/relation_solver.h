#pragma once

#include "func/relation_reader.h"

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <utility>
#include <vector>

namespace quillon {

class WorkBudget;

// The world rectangle a relation is drawn in and its pixels: column 0 at `left`, row 0
// at `top`.
struct RelationFrame {
    double left, right, bottom, top;
    int width, height;
};

using WorldSegment = std::pair<QPointF, QPointF>;

// What the plane holds for a relation, decided cell by cell with guaranteed bounds:
// the pixels proven inside the region, the pieces of each curve traced between points
// proven to lie on it, and the pixels that could not be decided.
struct RelationPicture {
    // width × height, row by row from the top: 1 inside the region, or where an equation
    // holds on a whole box
    std::vector<std::uint8_t> inside;
    // Per leaf of the relation: its curve (an equation) or its part of the region's
    // boundary (an inequality); empty for a leaf that bounds nothing.
    std::vector<std::vector<WorldSegment>> curves;
    std::vector<QPoint> undecided; // pixels: column, row
    bool stopped = false;          // the budget ran out before the end
    std::uint64_t cells = 0;       // the boxes evaluated, for the work it took
};

// Subdivides the frame into boxes down to the pixel (and below it, where a box is still
// in doubt): a box is proven empty, proven inside the region, holds a curve, or stays
// undecided. A curve is never joined across a pole or a jump.
RelationPicture solveRelation(const Relation& relation, const RelationFrame& frame, WorkBudget* budget = nullptr);

} // namespace quillon
