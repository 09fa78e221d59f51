/*
 * Finds free room for labels among curves and earlier labels. The constructor files the curves'
 * segments in a grid over the bounds, and a query looks only into the cells its box covers. place
 * tries its candidates in order and adds the first free one to taken_, which nothing here empties,
 * so callers that come first get first choice. boxesAround makes candidates for a label at a point
 * and needs no placer.
 */
#include "core/view/label_placer.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Cells of the grid along each side.
constexpr int GridCells = 32;

// Whether the segment meets the rectangle: an end inside, or a crossing of an edge.
bool meets(const QLineF& segment, const QRectF& box)
{
    // A segment wholly inside crosses no edge, so its ends are tested first; one passing right
    // through is found by the edges.
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&segment](const QLineF& edge) {
        return segment.intersects(edge) == QLineF::BoundedIntersection;
    });
}

} // namespace

LabelPlacer::LabelPlacer(const QRectF& bounds, const std::vector<QPolygonF>& curves, qreal clearance)
    : bounds_(bounds), clearance_(clearance), cells_(GridCells * GridCells)
{
    // cellOf divides by the width and height, so empty bounds file nothing, and crossesCurve stops
    // on the same test.
    if (bounds_.isEmpty())
        return;
    // A segment just outside the bounds can still be too close to a label at their edge.
    const QRectF near = bounds_.adjusted(-clearance, -clearance, clearance, clearance);
    // Runs of points closer together than the clearance go in as one segment, which then
    // strays from them by less than the clearance: a curve of a million points costs no
    // more than its length in clearances.
    const qreal step = std::max<qreal>(clearance, 1e-9);
    for (const QPolygonF& curve : curves) {
        qsizetype start = 0;
        for (qsizetype i = 1; i < curve.size(); ++i) {
            // The last point ends a segment however near it is, so no tail is lost. With a step of
            // 1, points at 0, 0.4, 1.2 and 1.5 along a line give 0 to 1.2 and 1.2 to 1.5.
            if (i + 1 < curve.size() && QLineF(curve[start], curve[i]).length() < step)
                continue;
            const QLineF segment(curve[start], curve[i]);
            // Moved on before the test below, so a segment left out still hands its end to the
            // next.
            start = i;
            const QRectF reach = QRectF(segment.p1(), segment.p2()).normalized();
            // Overlaps compared edge by edge: a level or upright segment has no area.
            if (reach.left() > near.right() || reach.right() < near.left() || reach.top() > near.bottom() ||
                reach.bottom() < near.top())
                continue;
            const int left = cellOf(reach.left(), bounds_.left(), bounds_.width());
            const int right = cellOf(reach.right(), bounds_.left(), bounds_.width());
            const int top = cellOf(reach.top(), bounds_.top(), bounds_.height());
            const int bottom = cellOf(reach.bottom(), bounds_.top(), bounds_.height());
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column)
                    cells_[static_cast<std::size_t>(row * GridCells + column)].push_back(segment);
            }
        }
    }
}

int LabelPlacer::cellOf(qreal at, qreal start, qreal size) const
{
    // Over bounds from 0 to 320, 25 gives cell 2, while 320 and -4 are clamped to 31 and 0.
    // Segments and boxes are clamped alike, so those reaching past the bounds still meet in the
    // border cells.
    const qreal cell = std::floor((at - start) / size * GridCells);
    return static_cast<int>(std::clamp<qreal>(cell, 0, GridCells - 1));
}

bool LabelPlacer::crossesCurve(const QRectF& box) const
{
    if (bounds_.isEmpty())
        return false;
    const QRectF wide = box.adjusted(-clearance_, -clearance_, clearance_, clearance_);
    const int left = cellOf(wide.left(), bounds_.left(), bounds_.width());
    const int right = cellOf(wide.right(), bounds_.left(), bounds_.width());
    const int top = cellOf(wide.top(), bounds_.top(), bounds_.height());
    const int bottom = cellOf(wide.bottom(), bounds_.top(), bounds_.height());
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const std::vector<QLineF>& cell = cells_[static_cast<std::size_t>(row * GridCells + column)];
            if (std::any_of(cell.begin(), cell.end(), [&wide](const QLineF& s) { return meets(s, wide); }))
                return true;
        }
    }
    return false;
}

bool LabelPlacer::isFree(const QRectF& box, bool avoidCurves) const
{
    if (!bounds_.contains(box))
        return false;
    // QRectF::intersects needs a shared area, so two labels may sit edge to edge.
    if (std::any_of(taken_.begin(), taken_.end(), [&box](const QRectF& t) { return t.intersects(box); }))
        return false;
    return !avoidCurves || !crossesCurve(box);
}

std::optional<QRectF> LabelPlacer::place(const std::vector<QRectF>& candidates, bool avoidCurves)
{
    for (const QRectF& box : candidates) {
        if (isFree(box, avoidCurves)) {
            take(box);
            return box;
        }
    }
    return std::nullopt;
}

std::vector<QRectF> boxesAround(QPointF anchor, QSizeF size, qreal gap)
{
    const qreal w = size.width(), h = size.height();
    // Offsets of the top left corner, with y growing downwards: for a 30 by 10 label and a gap of
    // 2 the first is (2, -12), which puts its bottom edge 2 above the anchor.
    const QPointF corners[] = {{gap, -gap - h},      {-gap - w, -gap - h}, {gap, gap},
                               {-gap - w, gap},      {gap, -h / 2},        {-gap - w, -h / 2},
                               {-w / 2, -gap - h},   {-w / 2, gap}};
    std::vector<QRectF> boxes;
    for (const QPointF& corner : corners)
        boxes.emplace_back(anchor + corner, size);
    return boxes;
}

} // namespace quillon
