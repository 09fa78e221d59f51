#include "core/access/tactile_page.h"
#include "core/media/output_words.h"

#include "core/access/braille.h"
#include "core/plot/clip.h"
#include "core/math/exact_text.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/media/sheet.h"
#include "core/view/view_marks.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace quillon {

using namespace tactile;

namespace {

constexpr double CellHeight = 2 * DotSpacing + DotDiameter;
constexpr double LabelGap = 2; // between a tick's end and its number
// Below the graph, the x axis's numbers when the axis runs along its bottom edge.
constexpr double BelowGraph = TickLength / 2 + LabelGap + CellHeight + LineSpacing / 2;
// Narrower than this, a graph is too small to be read by touch.
constexpr double SmallestGraph = 60;
// Braille keeps this far from the curves, besides half their width, to be read apart.
constexpr double ClearOfCurves = 1.5 + CurveWidth / 2;
// The key stays under the graph while the graph keeps this much of its size.
constexpr double KeyShrink = 0.8;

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

// The page laid out shape by shape; once liblouis fails, reason says why.
class Layout {
public:
    Layout(const Canvas& canvas, QSizeF pageSize) : canvas_(canvas) { page_.size = pageSize; }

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
    void addAxes();
    void addTicks();
    void addCurves();
    // Whether no curve comes within ClearOfCurves of the box.
    bool clearOfCurves(const QRectF& box) const;
    void addKey(double top);

    const Canvas& canvas_;
    TactilePage page_;
    QRectF graph_;
    QHash<QString, QString> braille_;
    std::optional<QString> failure_;
    std::vector<QStringList> key_; // each curve's formula, in lines of braille
    std::vector<QPolygonF> curves_; // the curves' lines on the page (shared, not copied)
};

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
}

std::vector<AxisTick> Layout::xTicks()
{
    const WorldFrame frame = canvas_.view();
    return axisTicks(frame.left, frame.right, graph_.width(), xUnitOf(canvas_.graphs()),
                     [this](const QString& text) { return labelWidth(text); }, TickSpacing);
}

std::vector<AxisTick> Layout::yTicks(double height)
{
    // Numbers stacked up the y axis need a line of braille each, whatever their length.
    const WorldFrame frame = canvas_.view();
    return axisTicks(frame.bottom, frame.top, height, AxisUnit::Plain,
                     [](const QString&) { return LineSpacing - TickSpacing / 4; }, TickSpacing);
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
    const int keyCells = static_cast<int>((width - SampleLength - CellSpacing) / CellSpacing) + 1;
    double keyHeight = 0;
    for (const Formula& caption : captions) {
        key_.push_back(brailleLines(braille(caption.linear()), keyCells));
        keyHeight += static_cast<double>(key_.back().size()) * LineSpacing + LineSpacing / 2;
    }
    const QImage& image = canvas_.Image();
    const double aspect = static_cast<double>(image.height()) / image.width();
    const double tall = page_.size.height() - 2 * Margin - BelowGraph;
    // The y axis's numbers stand left of the graph: measured on a first guess of its size.
    double numbers = 0;
    for (const AxisTick& tick : yTicks(std::min(width, tall / aspect) * aspect))
        numbers = std::max(numbers, labelWidth(tick.label));
    const double left = numbers > 0 ? numbers + TickLength / 2 + LabelGap : 0;
    // The key goes under the graph while that leaves the graph most of its size, else on
    // the pages after it.
    const double alone = std::min(width - left, tall / aspect);
    const double withKey = std::min(width - left, (tall - keyHeight) / aspect);
    const bool keyUnder = withKey >= KeyShrink * alone;
    const double side = keyUnder ? withKey : alone;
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
    graph_ = QRectF(Margin + left, Margin, side, side * aspect);
    for (const Graph& graph : canvas_.graphs())
        page_.title += (page_.title.isEmpty() ? QString() : QStringLiteral("；")) + graph.description.function;
    page_.title = QStringLiteral("触觉图：") + page_.title;
    addAxes();
    addCurves();
    addTicks();
    addKey(keyUnder ? graph_.bottom() + BelowGraph : page_.size.height());
    if (failure_)
        *reason = *failure_;
    return !failure_;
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

void Layout::addTicks()
{
    const WorldFrame frame = canvas_.view();
    // On the axes where they are in the frame, else along the graph's bottom and left edges.
    const bool xAxisShown = frame.bottom < 0 && frame.top > 0;
    const bool yAxisShown = frame.left < 0 && frame.right > 0;
    const double axisY = xAxisShown ? worldOnPage(0, 0).y() : graph_.bottom();
    const double axisX = yAxisShown ? worldOnPage(0, 0).x() : graph_.left();
    const bool origin = xAxisShown && yAxisShown;
    // The number goes on the usual side of its tick, or on the other where a curve runs
    // through it there; where curves run through both, the tick keeps its mark alone.
    const auto tick = [&](const QString& axis, const AxisTick& t, QLineF mark, QPointF at, QPointF other) {
        // A tick too near the end for its number is still named by its value.
        const QString title = axis + QStringLiteral(" = ") +
                              (t.label.isEmpty() ? fourDigits(t.value) : t.label);
        TactileShape shape{title, {QPolygonF{mark.p1(), mark.p2()}}, AxisWidth, Texture::Solid, {}, {}};
        const QSizeF size(labelWidth(t.label), CellHeight);
        for (const QPointF& place : {at, other}) {
            if (clearOfCurves(QRectF(place, size))) {
                addBraille(shape, t.label, place);
                break;
            }
        }
        page_.shapes.push_back(std::move(shape));
    };
    for (const AxisTick& t : xTicks()) {
        if (origin && t.value == 0)
            continue;
        const double x = worldOnPage(t.value, 0).x();
        const double left = x - labelWidth(t.label) / 2;
        tick(QStringLiteral("x"), t, QLineF(x, axisY - TickLength / 2, x, axisY + TickLength / 2),
             QPointF(left, axisY + TickLength / 2 + LabelGap),
             QPointF(left, axisY - TickLength / 2 - LabelGap - CellHeight));
    }
    for (const AxisTick& t : yTicks(graph_.height())) {
        if (origin && t.value == 0)
            continue;
        const double y = worldOnPage(0, t.value).y();
        const double top = y - CellHeight / 2;
        tick(QStringLiteral("y"), t, QLineF(axisX - TickLength / 2, y, axisX + TickLength / 2, y),
             QPointF(axisX - TickLength / 2 - LabelGap - labelWidth(t.label), top),
             QPointF(axisX + TickLength / 2 + LabelGap, top));
    }
    TactileShape letters{QStringLiteral("坐标轴的字母"), {}, AxisWidth, Texture::Solid, {}, {}};
    addBraille(letters, QStringLiteral("x"),
               QPointF(graph_.right() - labelWidth(QStringLiteral("x")), axisY - TickLength - CellHeight));
    addBraille(letters, QStringLiteral("y"), QPointF(axisX + TickLength, graph_.top()));
    if (origin) {
        const QString o = QStringLiteral("O");
        addBraille(letters, o, QPointF(axisX - LabelGap - labelWidth(o), axisY + LabelGap));
    }
    page_.shapes.push_back(std::move(letters));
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
    const WorldFrame frame = canvas_.view();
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
        for (const KeyPoint& point : keyPointsOf(canvas_, g)) {
            // Lines (asymptotes, directrices) have no place to ring.
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.x < frame.left ||
                point.x > frame.right || point.y < frame.bottom || point.y > frame.top)
                continue;
            page_.shapes.push_back({keyKindWord(point.kind) + QLatin1Char(' ') + point.exact,
                                    {}, RingWidth, Texture::Solid, {}, {worldOnPage(point.x, point.y)}});
        }
    }
}

void Layout::addKey(double top)
{
    const std::vector<Formula> captions = captionsOf(canvas_);
    int page = 0;
    for (std::size_t g = 0; g < key_.size(); ++g) {
        const QString caption = captions[g].linear();
        // An entry that the page has no room for begins the next one.
        if (top + static_cast<double>(key_[g].size()) * LineSpacing > page_.size.height() - Margin) {
            ++page;
            top = Margin;
        }
        const double middle = top + CellHeight / 2;
        TactileShape entry{QStringLiteral("图例：") + caption,
                           {QPolygonF{QPointF(Margin, middle), QPointF(Margin + SampleLength, middle)}},
                           CurveWidth, textureOf(g), {}, {}};
        const double x = Margin + SampleLength + CellSpacing;
        for (const QString& line : key_[g]) {
            const std::vector<QPointF> dots = cellDots(line, QPointF(x, top));
            entry.dots.insert(entry.dots.end(), dots.begin(), dots.end());
            top += LineSpacing;
        }
        top += LineSpacing / 2;
        entry.page = page;
        page_.pages = page + 1;
        page_.shapes.push_back(std::move(entry));
    }
}

} // namespace

std::optional<TactilePage> tactilePage(const Canvas& canvas, QSizeF pageSize, QString* reason)
{
    Layout layout(canvas, pageSize);
    if (!layout.build(reason))
        return std::nullopt;
    return layout.take();
}

} // namespace quillon
