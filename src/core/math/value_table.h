#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillon {

class Canvas;

// What a table of values says where a function of x has no value (tan at π/2).
inline constexpr char Undefined[] = "无定义";

// One row of a table of values: x and y, and each as the program writes it exactly.
struct ValueRow {
    double x;
    double y; // not a number where the function has no value, yText then Undefined
    QString xText; // "π/6（30°）" for a trigonometric plot, "1/2" or "2.417" otherwise
    QString yText;
};

// How many even steps the table takes across the range when the plot has no table of
// its own.
inline constexpr int TableSteps = 10;

// The table of values of the graph-th graph on the canvas: the five points of one
// period for a sine or cosine; otherwise x from its key points (points, not lines) and
// TableSteps even steps over its range, with every y the curve has there (both halves
// of a conic), in order of x. Empty for a graph the program cannot state.
std::vector<ValueRow> valueTable(const Canvas& canvas, std::size_t graph);

// The graph a table of values is of: the last curve drawn, f′ among them, not a line or
// an area drawn over one. None when the canvas has no curve.
std::optional<std::size_t> tabledGraph(const Canvas& canvas);

// The rows as tab-separated text with a header "x\ty", one row a line, as the window
// copies them.
QString tabSeparated(const std::vector<ValueRow>& rows);

// quillon-plot's CSV files. Key points of every graph drawn since the last clear, one a
// row: graph,kind,x,y,exact (graph counted from 1). The table of values of tabledGraph():
// x,y,exact. Decimals to 15 significant digits; a text with a comma is quoted.
QString keyPointsCsv(const Canvas& canvas);
// A CSV cell: a number to 15 significant digits (empty for NaN), a text quoted when it
// holds a comma or a quote.
QString csvNumber(double value);
QString csvText(const QString& text);
QString valueTableCsv(const Canvas& canvas);

} // namespace quillon
