#pragma once

#include "core/canvas.h"
#include "core/formula.h"
#include "core/view/view_marks.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace quillon {

// What a sheet's panel shows of its canvas: everything, the frame to sketch on (the axes
// with the marks, no curve), or everything with the key points marked (the answer key).
enum class PanelContent { Whole, AxesOnly, Answers };

// Paints the canvas's strokes onto target on paper, thin and black, with the marks the
// options add; curves told apart by dashes, beside a legend placed where it covers least
// when there are several.
// The curves are curveWidth wide (the painter's units), as thin as the axes for 0.
void paintPanelPicture(QPainter& painter, const Canvas& canvas, const QRectF& target,
                       const ViewOptions& marks, PanelContent content, qreal curveWidth = 0);

// The answer key's lines under a panel: the key points of each graph in exact form, a few
// to a line; nothing when no graph has any.
std::vector<Formula> keyPointLines(const Canvas& canvas);

} // namespace quillon
