#pragma once

// The layout of a tactile page, shared by the files that place its parts: the graph and
// its axes (tactile_page.cpp), the key points' symbols and the key (tactile_key.cpp).

#include "core/access/tactile_page.h"
#include "core/access/tactile_symbols.h"

#include <QHash>
#include <QRectF>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace quillon::tactile {

inline constexpr double CellHeight = 2 * DotSpacing + DotDiameter;
inline constexpr double LabelGap = 2; // between a tick's end and its number
// Below the graph, the x axis's numbers when the axis runs along its bottom edge.
inline constexpr double BelowGraph = TickLength / 2 + LabelGap + CellHeight + LineSpacing / 2;
// From a symbol's centre to braille moved out of its way.
inline constexpr double PastSymbol = SymbolSize / 2 + Clearance;
// Narrower than this, a graph is too small to be read by touch.
inline constexpr double SmallestGraph = 60;
// Braille keeps this far from the curves, besides half their width, to be read apart.
inline constexpr double ClearOfCurves = 1.5 + CurveWidth / 2;
// The key stays under the graph while the graph keeps this much of its size.
inline constexpr double KeyShrink = 0.8;
// Two key points closer than this on the page are one place, with one symbol.
inline constexpr double SamePlace = 1;
// Labels of neighbouring ticks keep Clearance apart, beyond the quarter spacing the
// ticks keep between them.
inline constexpr double TickLabelRoom = Clearance - TickSpacing / 4;

// The centres of the dots of braille cells, the first cell's top-left corner there.
std::vector<QPointF> cellDots(const QString& cells, QPointF topLeft);

// How wide that many cells of braille are, from the first dot's edge to the last's.
double brailleWidth(qsizetype cells);

// A key point's symbol on the page and the points it stands for.
struct Mark {
    KeyKind kind;
    QPointF centre;
    QStringList names; // "最大值点 (π/2, 1)"
};

// The page laid out shape by shape; once liblouis fails, reason says why.
class Layout {
public:
    Layout(const Canvas& canvas, const ViewOptions& options, QSizeF pageSize, bool onePage)
        : canvas_(canvas), options_(options), onePage_(onePage)
    {
        page_.size = pageSize;
    }

    bool build(QString* reason);
    TactilePage take() { return std::move(page_); }

private:
    // A text in braille, remembered: the ticks measure each label many times.
    QString braille(const QString& text);
    double labelWidth(const QString& text) { return brailleWidth(braille(text).size()); }
    // The dots of a text's braille with its first cell's top-left corner there.
    void addBraille(TactileShape& shape, const QString& text, QPointF topLeft);
    QPointF onPage(const QPointF& image) const
    {
        return graph_.topLeft() + image * (graph_.width() / canvas_.Image().width());
    }
    QPointF worldOnPage(double x, double y) const { return onPage(canvas_.imageAt({x, y})); }
    std::vector<AxisTick> xTicks();
    std::vector<AxisTick> yTicks(double height);
    // How far the y axis's numbers and letter O reach left of the axis.
    double leftOfYAxis(double height);
    QString titleText() const;
    void addTitle(const QStringList& lines);
    void addAxes();
    void addTicks();
    // The axis letters x, y and (where both axes cross) O by the axes there.
    void addLetters(double axisX, double axisY, bool origin);
    void addCurves();
    // Which key points get a symbol on the graph as it is placed now, and which crowd
    // the others' and are left out.
    void planSymbols();
    void addSymbols();
    // The key's entry naming the points left out, as text and in lines of braille.
    QString leftOutText() const;
    QStringList leftOutLines();
    // Whether no curve comes within ClearOfCurves of the box.
    bool clearOfCurves(const QRectF& box) const;
    // The first of the places where the text's braille keeps clear of the curves, of
    // every symbol and braille placed so far and of the page's edges; nothing when none.
    std::optional<QPointF> clearPlace(const QString& text, std::initializer_list<QPointF> places) const;
    void addKey(double top);
    // A key entry: the sample there and the text's lines of braille beside it.
    // Its column is where the sample begins.
    double addKeyEntry(TactileShape entry, const QStringList& lines, double top, int& page, double column = Margin);
    // The kinds of the symbols drawn, in the key's order.
    std::vector<KeyKind> drawnKinds() const;
    // The kinds of key point in the key's rows, two to a row where their names are short.
    std::vector<std::vector<KeyKind>> keyRows(const std::vector<KeyKind>& kinds);

    const Canvas& canvas_;
    ViewOptions options_;
    bool onePage_;
    TactilePage page_;
    QRectF graph_;
    QHash<QString, QString> braille_;
    std::optional<QString> failure_;
    std::vector<QStringList> key_; // each curve's formula, in lines of braille
    int keyCells_ = 0;
    std::vector<QPolygonF> curves_; // the curves' lines on the page
    std::vector<QRectF> placed_;    // every symbol and braille text on the first page
    std::vector<Mark> marks_;
    QStringList leftOut_; // key points whose symbols would crowd others'
};

} // namespace quillon::tactile
