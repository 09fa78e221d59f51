#pragma once

#include "core/plot/graph.h"
#include "core/view/view_marks.h"

#include <QFont>
#include <QPen>
#include <QPointF>

class QPainter;

namespace quillon {

// What the ticks, the letters and the legend share: their face and sizes on a medium.
struct MarkStyle {
    QFont font;
    qreal millimetre; // in the painter's units
    qreal line;       // the width of a tick or a frame line
};
MarkStyle markStyle(const QPainter& painter, Medium medium);

// World coordinates onto the target, either axis possibly mirrored.
class FrameMap {
public:
    FrameMap(const QRectF& target, const WorldFrame& frame) : target_(target), frame_(frame) {}
    // Whether the frame has width and height and the target room to show it.
    bool valid() const;
    qreal x(double world) const;
    qreal y(double world) const;

private:
    QRectF target_;
    WorldFrame frame_;
};

// The ticks the grid and the numbers share, measured in the style's font on the painter,
// at the steps chosen where they suit the axis (a step in π on an axis in π, a number on a
// plain one).
struct FrameTicks {
    std::vector<AxisTick> x;
    std::vector<AxisTick> y;
};
FrameTicks frameTicks(const QPainter& painter, const MarkStyle& style, const QRectF& target,
                      const WorldFrame& frame, AxisUnit xUnit, const TickSteps& steps = {});

} // namespace quillon
