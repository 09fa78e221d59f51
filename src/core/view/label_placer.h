#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace quillon {

// One placement for every label of a picture: tick numbers, the axes' letters, key
// points' labels and the legend take their boxes from it in turn, each clear of the
// boxes taken before and, where asked, of the curves.
class LabelPlacer {
public:
    // Labels stay inside bounds; the curves are polylines in the same units, kept
    // `clearance` away from a label that avoids them.
    LabelPlacer(const QRectF& bounds, const std::vector<QPolygonF>& curves, qreal clearance);

    const QRectF& bounds() const { return bounds_; }

    // Whether the box lies in the bounds, touches no box taken and, unless told not to
    // care, no curve.
    bool isFree(const QRectF& box, bool avoidCurves = true) const;
    bool crossesCurve(const QRectF& box) const;
    // The first of the candidates that is free; it is taken.
    std::optional<QRectF> place(const std::vector<QRectF>& candidates, bool avoidCurves = true);
    void take(const QRectF& box) { taken_.push_back(box); }

private:
    // The curves' segments by the cells of a coarse grid over the bounds, so that a box
    // looks only at the segments near it.
    int cellOf(qreal at, qreal start, qreal size) const;

    QRectF bounds_;
    qreal clearance_;
    std::vector<QRectF> taken_;
    std::vector<std::vector<QLineF>> cells_;
};

// The boxes of a label of that size around an anchor, gap away from it, in the order a
// label is tried: above right, above left, below right, below left, right, left, above,
// below.
std::vector<QRectF> boxesAround(QPointF anchor, QSizeF size, qreal gap);

} // namespace quillon
