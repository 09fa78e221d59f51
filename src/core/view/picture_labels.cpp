/*
 * Places a picture's labels in one pass through a single LabelPlacer: the legend first, then the
 * ticks, then the key points, each fitting round what came before. The result tells whether the
 * legend found room and which key points are shown by number. shownOptions stands apart and adapts
 * the options to an empty canvas.
 */
#include "core/plot/canvas.h"
#include "core/view/label_placer.h"
#include "core/view/mark_style.h"

#include <QPainter>
#include <QRegion>

namespace quillon {

PlacedLabels paintLabels(QPainter& painter, const QRectF& target, const Canvas& canvas,
                         const std::vector<QPolygonF>& curves, const ViewOptions& options,
                         Medium medium, const std::optional<QRectF>& bounds, bool legend,
                         const std::vector<KeyPoint>* numberable)
{
    PlacedLabels placed;
    if (!options.ticks && !options.keyPoints && !(legend && options.distinct))
        return placed;
    const MarkStyle style = markStyle(painter, medium);
    // A label keeps a third of a millimetre (a pixel on a screen) from the curves.
    LabelPlacer labels(bounds.value_or(target), curves, std::max<qreal>(style.millimetre / 3, 1));
    painter.save();
    if (legend && options.distinct && !canvas.graphs().empty()) {
        const std::optional<QRectF> box = paintLegend(painter, target, canvas.graphs(), options, medium, &labels);
        placed.legend = box.has_value();
        // What comes after stays off the legend's ground.
        if (box) {
            // toAlignedRect rounds outwards, so pixels the legend only partly covers are kept too.
            // The clip holds for the ticks and key points until restore().
            painter.setClipRegion(QRegion(labels.bounds().toAlignedRect()) -
                                  QRegion(box->toAlignedRect()), Qt::IntersectClip);
        }
    }
    paintTicks(painter, target, canvas.view(), xUnitOf(canvas.graphs()), options, medium, &labels);
    placed.numbered = paintKeyPoints(painter, target, canvas, options, medium, &labels, numberable);
    painter.restore();
    return placed;
}

ViewOptions shownOptions(const ViewOptions& options, const Canvas& canvas)
{
    ViewOptions shown = options;
    // Key points need no switching off, as there are no graphs to take them from.
    if (canvas.graphs().empty())
        shown.ticks = shown.grid = false;
    return shown;
}

} // namespace quillon
