#include "core/access/tactile_layout.h"
#include "core/media/output_words.h"

#include "core/access/braille.h"
#include "core/plot/clip.h"
#include "core/math/exact_text.h"
#include "core/math/key_points.h"
#include "core/media/sheet.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace tactile {

// The centres of the dots of braille cells, the first cell's top-left corner there.
std::vector<QPointF> cellDots(const QString& cells, QPointF topLeft)
{
    std::vector<QPointF> centres;
    const double r = DotDiameter / 2;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const std::uint8_t dots = brailleDots(cells[i]);
        for (int bit = 0; bit < 8; ++bit) {
            if (!(dots & (1 << bit)))
                continue;
            // Dots 1-2-3 down the left, 4-5-6 down the right, 7 and 8 under them.
            const int column = bit < 3 || bit == 6 ? 0 : 1;
            const int row = bit < 6 ? bit % 3 : 3;
            centres.push_back(topLeft + QPointF(static_cast<double>(i) * CellSpacing + column * DotSpacing + r,
                                                row * DotSpacing + r));
        }
    }
    return centres;
}

double brailleWidth(qsizetype cells)
{
    return cells > 0 ? static_cast<double>(cells - 1) * CellSpacing + DotSpacing + DotDiameter : 0;
}

QString Layout::braille(const QString& text)
{
    const auto known = braille_.constFind(text);
    if (known != braille_.constEnd())
        return *known;
    QString why;
    const std::optional<QString> cells = toBraille(text, &why);
    if (!cells && !failure_)
        failure_ = why;
    return *braille_.insert(text, cells.value_or(QString()));
}

void Layout::addBraille(TactileShape& shape, const QString& text, QPointF topLeft)
{
    const std::vector<QPointF> dots = cellDots(braille(text), topLeft);
    shape.dots.insert(shape.dots.end(), dots.begin(), dots.end());
    if (shape.page == 0)
        placed_.emplace_back(topLeft, QSizeF(labelWidth(text), CellHeight));
}

std::vector<AxisTick> Layout::xTicks()
{
    const WorldFrame frame = canvas_.view();
    return axisTicks(frame.left, frame.right, graph_.width(), xUnitOf(canvas_.graphs()),
                     [this](const QString& text) { return labelWidth(text) + TickLabelRoom; }, TickSpacing);
}

std::vector<AxisTick> Layout::yTicks(double height)
{
    // Numbers stacked up the y axis need a line of braille each, whatever their length.
    const WorldFrame frame = canvas_.view();
    return axisTicks(frame.bottom, frame.top, height, AxisUnit::Plain,
                     [](const QString&) { return CellHeight + TickLabelRoom; }, TickSpacing);
}

double Layout::leftOfYAxis(double height)
{
    double reach = LabelGap + labelWidth(QStringLiteral("O"));
    for (const AxisTick& tick : yTicks(height)) {
        if (!tick.label.isEmpty())
            reach = std::max(reach, TickLength / 2 + LabelGap + labelWidth(tick.label));
    }
    return reach;
}

QString Layout::titleText() const
{
    QStringList functions;
    for (const Graph& graph : canvas_.graphs()) {
        if (!functions.contains(graph.description.function))
            functions << graph.description.function;
    }
    return functions.join(QStringLiteral("、")) + QStringLiteral("的图象");
}

bool Layout::build(QString* reason)
{
    // A key that lists a curve the page does not draw would mislead the hand that reads it.
    if (!canvas_.strokesComplete()) {
        // The last graph with strokes may have only part of them; past the graphs the
        // canvas records, the first one it only counted.
        const std::size_t graphs = canvas_.graphs().size();
        std::size_t kept = graphs;
        while (kept > 0 && canvas_.strokesOf(kept - 1).first == canvas_.strokes().size())
            --kept;
        const std::size_t first = kept == graphs && canvas_.graphsLeftOut() > 0 ? graphs + 1 : kept;
        *reason = QString::fromUtf8(TooManyPointsToTouch).arg(std::max<std::size_t>(first, 1));
        return false;
    }
    const std::vector<Formula> captions = captionsOf(canvas_);
    const double width = page_.size.width() - 2 * Margin;
    keyCells_ = static_cast<int>((width - SampleLength - CellSpacing) / CellSpacing) + 1;
    double keyHeight = 0;
    for (const Formula& caption : captions) {
        key_.push_back(brailleLines(braille(caption.linear()), keyCells_));
        keyHeight += static_cast<double>(key_.back().size()) * LineSpacing + LineSpacing / 2;
    }
    const QStringList title = canvas_.graphs().empty()
                                  ? QStringList()
                                  : brailleLines(braille(titleText()), static_cast<int>(width / CellSpacing));
    // Under the title, room for a symbol at the graph's top edge to keep clear of it.
    const double top = Margin + (title.isEmpty() ? 0 : static_cast<double>(title.size() - 1) * LineSpacing +
                                                         CellHeight + PastSymbol);
    const QImage& image = canvas_.Image();
    const double aspect = static_cast<double>(image.height()) / image.width();
    const double tall = page_.size.height() - Margin - top - BelowGraph;
    // The y axis's numbers stand left of it, beyond the graph's left edge only as far as
    // the axis is nearer the edge than their width.
    const WorldFrame frame = canvas_.view();
    const double axisAt = frame.left < 0 && frame.right > 0 ? -frame.left / (frame.right - frame.left) : 0;
    // Measured on a first guess of the graph's size, then on the size that gives.
    const auto wideFor = [&](double reach) {
        return axisAt * width >= reach ? width : (width - reach) / (1 - axisAt);
    };
    double reach = leftOfYAxis(std::min(width, tall / aspect) * aspect);
    reach = leftOfYAxis(std::min(wideFor(reach), tall / aspect) * aspect);
    const double wide = wideFor(reach);
    // The key goes under the graph while that leaves the graph most of its size, else on
    // the pages after it. The symbols drawn at that size are listed in it, and those that
    // crowd others named: their entries are measured and the size found again.
    bool keyUnder = false;
    double side = 0;
    const auto fit = [&] {
        const double alone = std::min(wide, tall / aspect);
        const double withKey = std::min(wide, (tall - keyHeight) / aspect);
        // A file of one page (SVG) keeps the key under a smaller graph rather than lose it.
        keyUnder = withKey >= KeyShrink * alone || (onePage_ && withKey >= SmallestGraph);
        side = keyUnder ? withKey : alone;
        graph_ = QRectF(Margin + std::max(0.0, reach - axisAt * side), top, side, side * aspect);
        if (options_.keyPoints)
            planSymbols();
    };
    fit();
    if (!marks_.empty()) {
        keyHeight += static_cast<double>(keyRows(drawnKinds()).size()) * LineSpacing;
        if (!leftOut_.isEmpty())
            keyHeight += static_cast<double>(leftOutLines().size()) * LineSpacing + LineSpacing / 2;
        fit();
    }
    if (failure_) {
        *reason = *failure_;
        return false;
    }
    if (side < SmallestGraph) {
        *reason = QString::fromUtf8(messages::TactilePageTooSmall)
                      .arg(page_.size.width())
                      .arg(page_.size.height());
        return false;
    }
    for (const Graph& graph : canvas_.graphs())
        page_.title += (page_.title.isEmpty() ? QString() : QStringLiteral("；")) + graph.description.function;
    page_.title = QStringLiteral("触觉图：") + page_.title;
    addTitle(title);
    addAxes();
    addCurves();
    addSymbols();
    addKey(keyUnder ? graph_.bottom() + BelowGraph : page_.size.height());
    addTicks();
    if (failure_)
        *reason = *failure_;
    return !failure_;
}

void Layout::addTitle(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    TactileShape shape{QStringLiteral("标题：") + titleText(), {}, AxisWidth, Texture::Solid, {}, {}};
    double top = Margin;
    for (const QString& line : lines) {
        const std::vector<QPointF> dots = cellDots(line, QPointF(Margin, top));
        shape.dots.insert(shape.dots.end(), dots.begin(), dots.end());
        placed_.emplace_back(QPointF(Margin, top), QSizeF(brailleWidth(line.size()), CellHeight));
        top += LineSpacing;
    }
    page_.shapes.push_back(std::move(shape));
}

void Layout::addAxes()
{
    const std::vector<Graph>& graphs = canvas_.graphs();
    const std::size_t end = graphs.empty() ? canvas_.strokes().size() : graphs.front().firstStroke;
    if (end == 0)
        return;
    TactileShape axes{QStringLiteral("坐标轴"), {}, AxisWidth, Texture::Solid, {}, {}};
    for (std::size_t i = 0; i < end; ++i) {
        QPolygonF line;
        for (const QPointF& p : canvas_.strokes()[i].points)
            line << onPage(p);
        axes.lines.push_back(line);
    }
    page_.shapes.push_back(std::move(axes));
}

std::optional<QPointF> Layout::clearPlace(const QString& text, std::initializer_list<QPointF> places) const
{
    const double width = brailleWidth(braille_.value(text).size());
    const QRectF page(QPointF(Margin / 2, Margin / 2), page_.size - QSizeF(Margin, Margin));
    for (const QPointF& place : places) {
        const QRectF box(place, QSizeF(width, CellHeight));
        if (!page.contains(box) || !clearOfCurves(box))
            continue;
        if (std::all_of(placed_.begin(), placed_.end(),
                        [&](const QRectF& other) { return boxGap(box, other) >= Clearance; }))
            return place;
    }
    return std::nullopt;
}

void Layout::addTicks()
{
    const WorldFrame frame = canvas_.view();
    // On the axes where they are in the frame, else along the graph's bottom and left edges.
    const bool xAxisShown = frame.bottom < 0 && frame.top > 0;
    const bool yAxisShown = frame.left < 0 && frame.right > 0;
    const double axisY = xAxisShown ? worldOnPage(0, 0).y() : graph_.bottom();
    const double axisX = yAxisShown ? worldOnPage(0, 0).x() : graph_.left();
    const bool origin = xAxisShown && yAxisShown;
    // The letters first: a number gives way to them.
    addLetters(axisX, axisY, origin);
    // The number goes on the usual side of its tick, or on the other where a curve runs
    // through it there, or further out on either side past a symbol; where none is clear
    // the tick keeps its mark alone.
    const auto tick = [&](const QString& axis, const AxisTick& t, QLineF mark, std::initializer_list<QPointF> places) {
        // A tick too near the end for its number is still named by its value.
        const QString title = axis + QStringLiteral(" = ") +
                              (t.label.isEmpty() ? fourDigits(t.value) : t.label);
        TactileShape shape{title, {QPolygonF{mark.p1(), mark.p2()}}, AxisWidth, Texture::Solid, {}, {}};
        if (const std::optional<QPointF> place = t.label.isEmpty() ? std::nullopt : clearPlace(t.label, places))
            addBraille(shape, t.label, *place);
        page_.shapes.push_back(std::move(shape));
    };
    for (const AxisTick& t : xTicks()) {
        if (origin && t.value == 0)
            continue;
        const double x = worldOnPage(t.value, 0).x();
        const double left = x - labelWidth(t.label) / 2;
        tick(QStringLiteral("x"), t, QLineF(x, axisY - TickLength / 2, x, axisY + TickLength / 2),
             {QPointF(left, axisY + TickLength / 2 + LabelGap), QPointF(left, axisY - TickLength / 2 - LabelGap - CellHeight),
              QPointF(left, axisY + PastSymbol), QPointF(left, axisY - PastSymbol - CellHeight)});
    }
    for (const AxisTick& t : yTicks(graph_.height())) {
        if (origin && t.value == 0)
            continue;
        const double y = worldOnPage(0, t.value).y();
        const double top = y - CellHeight / 2;
        const double width = labelWidth(t.label);
        tick(QStringLiteral("y"), t, QLineF(axisX - TickLength / 2, y, axisX + TickLength / 2, y),
             {QPointF(axisX - TickLength / 2 - LabelGap - width, top), QPointF(axisX + TickLength / 2 + LabelGap, top),
              QPointF(axisX - PastSymbol - width, top), QPointF(axisX + PastSymbol, top)});
    }
}

void Layout::addLetters(double axisX, double axisY, bool origin)
{
    const auto letter = [&](const QString& title, const QString& text, std::initializer_list<QPointF> places) {
        TactileShape shape{title, {}, AxisWidth, Texture::Solid, {}, {}};
        if (const std::optional<QPointF> place = clearPlace(text, places))
            addBraille(shape, text, *place);
        if (!shape.dots.empty())
            page_.shapes.push_back(std::move(shape));
    };
    const QString x = QStringLiteral("x"), y = QStringLiteral("y"), o = QStringLiteral("O");
    const double xWidth = labelWidth(x), yWidth = labelWidth(y), oWidth = labelWidth(o);
    letter(QStringLiteral("横轴的字母 x"), x,
           {QPointF(graph_.right() - xWidth, axisY - TickLength - CellHeight),
            QPointF(graph_.right() - xWidth, axisY + TickLength),
            QPointF(graph_.right() + LabelGap, axisY - CellHeight / 2),
            QPointF(graph_.right() - xWidth, axisY + PastSymbol)});
    letter(QStringLiteral("纵轴的字母 y"), y,
           {QPointF(axisX + TickLength, graph_.top()), QPointF(axisX - TickLength - yWidth, graph_.top())});
    if (origin)
        letter(QStringLiteral("原点 O"), o,
               {QPointF(axisX - LabelGap - oWidth, axisY + LabelGap),
                QPointF(axisX - PastSymbol - oWidth, axisY + PastSymbol),
                QPointF(axisX + PastSymbol, axisY + PastSymbol),
                QPointF(axisX - PastSymbol - oWidth, axisY - PastSymbol - CellHeight)});
}

bool Layout::clearOfCurves(const QRectF& box) const
{
    const QRectF around = box.adjusted(-ClearOfCurves, -ClearOfCurves, ClearOfCurves, ClearOfCurves);
    const ClipBox clip{static_cast<float>(around.left()), static_cast<float>(around.right()),
                       static_cast<float>(around.top()), static_cast<float>(around.bottom())};
    const auto f = [](double v) { return static_cast<float>(v); };
    for (const QPolygonF& line : curves_) {
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QPointF a = line[i - 1], b = line[i];
            if (clipSegment(f(a.x()), f(a.y()), f(b.x()), f(b.y()), clip))
                return false;
        }
    }
    return true;
}

void Layout::addCurves()
{
    const std::vector<Graph>& graphs = canvas_.graphs();
    for (std::size_t g = 0; g < graphs.size(); ++g) {
        const GraphDescription& d = graphs[g].description;
        TactileShape curve{d.function + QLatin1Char(' ') + d.formula.linear(), {}, CurveWidth,
                           textureOf(g), {}, {}};
        const auto [first, end] = canvas_.strokesOf(g);
        for (std::size_t i = first; i < end; ++i) {
            QPolygonF line;
            for (const QPointF& p : canvas_.strokes()[i].points)
                line << onPage(p);
            curve.lines.push_back(line);
        }
        page_.shapes.push_back(std::move(curve));
        for (const QPolygonF& line : page_.shapes.back().lines)
            curves_.push_back(line);
    }
}

} // namespace tactile

std::optional<TactilePage> tactilePage(const Canvas& canvas, const ViewOptions& options, QSizeF pageSize,
                                       bool onePage, QString* reason)
{
    tactile::Layout layout(canvas, options, pageSize, onePage);
    if (!layout.build(reason))
        return std::nullopt;
    return layout.take();
}

} // namespace quillon
