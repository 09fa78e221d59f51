#pragma once

#include "core/access/curve_texture.h"
#include "core/plot/canvas.h"
#include "core/view/view_marks.h"

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace quillon {

// The measures of a graph for touch, in millimetres: lines a finger follows, braille of
// the standard size, marks a finger tells apart.
namespace tactile {
// Why a page is not made when the canvas has not kept every line: from curve %1 on.
inline constexpr const char* TooManyPointsToTouch =
    "图象的点太多，触摸页画不全第 %1 条曲线及以后的曲线：请清屏后少画几条曲线再做。";

inline constexpr double CurveWidth = 1.5;
inline constexpr double AxisWidth = 0.5;     // a third of a curve: felt as the lesser line
inline constexpr double TickLength = 4;
inline constexpr double TickSpacing = 6;     // the closest two ticks come
inline constexpr double DotDiameter = 1.5;   // of a braille dot
inline constexpr double DotSpacing = 2.5;    // between the dots of a cell
inline constexpr double CellSpacing = 6;     // from one cell to the next
inline constexpr double LineSpacing = 10;    // from one line of braille to the next
inline constexpr double RingDiameter = 6;    // a key point
inline constexpr double RingWidth = 1;
inline constexpr double Margin = 15;
inline constexpr double SampleLength = 24;   // of a texture in the key
} // namespace tactile

// One thing on the page a finger finds and a touch reader names: lines of one width and
// texture, dots (braille, filled), rings and discs (key points' symbols), all black.
struct TactileShape {
    QString title;
    std::vector<QPolygonF> lines;
    double width = 0;
    Texture texture = Texture::Solid;
    std::vector<QPointF> dots; // centres, DotDiameter across
    std::vector<QPointF> rings; // centres, RingDiameter across, RingWidth thick
    int page = 0; // the graph is on the first; a long key goes on
    std::vector<QPointF> discs{}; // centres, filled, SymbolSize - SymbolLineWidth across
};

// The canvas's view redrawn for touch on pages of that size in millimetres: a title in
// braille (the functions drawn, "正弦函数的图象"), the graph as large as the first page
// holds beside the room its numbers need, with the key under it when that leaves the graph
// most of its size (or, on onePage, at least the smallest size a finger reads), else on
// the pages after; its curves in their textures, the axes
// thinner, ticks with braille numbers and the axis letters; with the view's 关键点 the key
// points, each kind with a symbol of its own (symbolOf), where two points of the graph
// meet one symbol naming both, and a point whose symbol would crowd another's left
// out and named in the key. Symbols and braille keep Clearance apart: a number or letter
// goes on the other side of its tick, or further out, or is left out. The key lists each
// curve's texture beside its formula in braille and each symbol drawn beside its kind.
// Nothing when liblouis fails or the page is too small for a graph, and reason says why.
struct TactilePage {
    QSizeF size;
    QString title;
    std::vector<TactileShape> shapes;
    int pages = 1;
};
std::optional<TactilePage> tactilePage(const Canvas& canvas, const ViewOptions& options, QSizeF pageSize,
                                       bool onePage, QString* reason);

} // namespace quillon
