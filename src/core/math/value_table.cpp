/*
 * Builds a graph's table of values and writes it, or the key points of all graphs, as text. The x
 * values are gathered first, then the graph's math gives the y values at each, and the rows keep
 * both numbers and exact wording. tabSeparated() prints the wording, while valueTableCsv() picks
 * its graph through tabledGraph() and prints the numbers beside an exact point.
 */
#include "core/math/value_table.h"

#include "core/plot/canvas.h"
#include "core/plot/derivative_press.h"
#include "core/math/key_points.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quillon {

QString csvNumber(double value)
{
    // Adding 0.0 turns −0 into 0, so no cell reads "-0".
    return std::isnan(value) ? QString() : QString::number(value + 0.0, 'g', 15);
}

QString csvText(const QString& text)
{
    // A text such as (1, 2) needs quotes to stay one cell; a quote inside is doubled.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

std::vector<double> tableXOf(const Canvas& canvas, std::size_t graph, const GraphMath& math)
{
    // A table the graph brings itself is taken as it is, with no key points or steps added.
    if (!math.tableX.empty())
        return math.tableX;
    std::vector<double> xs;
    for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
        if (!point.isLine() && point.x >= math.tableFrom && point.x <= math.tableTo)
            xs.push_back(point.x);
    }
    xs.insert(xs.end(), math.tableAlso.begin(), math.tableAlso.end());
    const double span = math.tableTo - math.tableFrom;
    for (int i = 0; i <= TableSteps; ++i)
        xs.push_back(i == TableSteps ? math.tableTo : math.tableFrom + span * i / TableSteps);
    // unique() below compares only neighbours, so the values must be sorted first.
    std::sort(xs.begin(), xs.end());
    // A key point on a step, to rounding, is one row.
    const double close = 1e-9 * std::max(1.0, std::fabs(span));
    // Of values this close the smallest stays. Over a span of 10 the limit is 1e-8.
    xs.erase(std::unique(xs.begin(), xs.end(), [close](double a, double b) { return b - a <= close; }),
             xs.end());
    return xs;
}

} // namespace

std::vector<ValueRow> valueTable(const Canvas& canvas, std::size_t graph)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    if (graph >= graphs.size() || !graphs[graph].description.math)
        return {};
    const GraphMath& math = *graphs[graph].description.math;
    std::vector<ValueRow> rows;
    for (double x : tableXOf(canvas, graph, math)) {
        const QString xText = math.xStyle == ExactStyle::Angle ? exactAngleWithDegrees(x) : exactNumber(x);
        const std::vector<double> ys = math.valuesAt(x);
        // One row for each y, so a conic can give two rows with the same x.
        for (double y : ys)
            rows.push_back({snapped(x, math.xStyle), snapped(y), xText, exactNumber(y)});
        // Only a function of x gets a row saying it has no value; another curve simply has no row
        // at that x.
        if (ys.empty() && math.functionOfX)
            rows.push_back({snapped(x, math.xStyle), std::nan(""), xText, QString::fromUtf8(Undefined)});
    }
    return rows;
}

QString tabSeparated(const std::vector<ValueRow>& rows)
{
    QString text = QStringLiteral("x\ty\n");
    for (const ValueRow& row : rows)
        text += row.xText + QLatin1Char('\t') + row.yText + QLatin1Char('\n');
    return text;
}

QString keyPointsCsv(const Canvas& canvas)
{
    QString csv = QStringLiteral("graph,kind,x,y,exact\n");
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
            csv += QStringList{QString::number(graph + 1), QLatin1String(keyKindName(point.kind)),
                               csvNumber(point.x), csvNumber(point.y), csvText(point.exact)}
                       .join(QLatin1Char(',')) +
                   QLatin1Char('\n');
        }
    }
    return csv;
}

std::optional<std::size_t> tabledGraph(const Canvas& canvas)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    // Testing before the decrement lets the unsigned index run down to 0 without wrapping, and an
    // empty canvas skips the loop.
    for (std::size_t i = graphs.size(); i-- > 0;) {
        if (!drawnOverACurve(graphs[i]))
            return i;
    }
    return std::nullopt;
}

QString valueTableCsv(const Canvas& canvas)
{
    QString csv = QStringLiteral("x,y,exact\n");
    const std::optional<std::size_t> tabled = tabledGraph(canvas);
    // Without a curve the file still has its header.
    if (!tabled)
        return csv;
    const std::size_t last = *tabled;
    const bool angles = canvas.graphs()[last].description.xInRadians;
    for (const ValueRow& row : valueTable(canvas, last)) {
        const ExactStyle xStyle = angles ? ExactStyle::Angle : ExactStyle::Plain;
        // A row without a value has an empty y cell and an exact text such as "(π/2, 无定义)".
        const QString exact = std::isnan(row.y) ? QLatin1Char('(') + exactNumber(row.x, xStyle) + QStringLiteral(", ") +
                                                      row.yText + QLatin1Char(')')
                                                : exactPoint(row.x, row.y, xStyle);
        csv += csvNumber(row.x) + QLatin1Char(',') + csvNumber(row.y) + QLatin1Char(',') + csvText(exact) +
               QLatin1Char('\n');
    }
    return csv;
}

} // namespace quillon
