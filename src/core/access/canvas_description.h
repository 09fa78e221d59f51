#pragma once

#include "core/plot/canvas.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace quillon {

// What the canvas shows, in words for a screen reader: that it is empty, or the graphs
// drawn since it was last cleared, the newest first, each with its function, formula and
// range (and whether it drew nothing), the frame once with the newest, past
// DescribedGraphs a count of the rest, and whether axes are drawn. The extra sentences
// follow, each as given.
inline constexpr std::size_t DescribedGraphs = 10;
QString describeCanvas(const Canvas& canvas, const QStringList& extra = {});

// The formulas of the graphs drawn since the canvas was last cleared, each with its range
// as a sheet's caption gives it, on one line: the title of a document of the canvas.
QString formulasText(const Canvas& canvas);

// Nothing drawn since the canvas was last cleared, not even axes.
bool isBlank(const Canvas& canvas);

// The description's first sentence, what a screen reader announces when the canvas
// changes: the graph drawn last with its frame, or that the canvas is empty.
QString canvasNews(const Canvas& canvas);

// A world point's coordinates as the canvas shows them: "x = 1.57，y = −0.5", each rounded
// to what one of the canvas's pixels tells apart in the current scale.
QString coordinatesText(const Canvas& canvas, const QPointF& world);
// The same with y as written: "x = π/4（45°），y = √2/2".
QString coordinatesText(const Canvas& canvas, double x, const QString& y);
// The world width of one of the canvas's pixels: what x is rounded to where it is said.
double xResolution(const Canvas& canvas);

// What the pointer reads at a point of the canvas's interior (logical pixels from its
// top-left corner): the coordinates under it in the current scale, rounded to what one
// pixel resolves, or those of the nearest point traced within SnapPixels, marked as a
// point of the curve. Nothing in the initial twips scale or outside the interior.
inline constexpr double SnapPixels = 4;
QString pointerReading(const Canvas& canvas, const QPointF& logical);

} // namespace quillon
