/*
 * Builds the submenu of derivative commands and runs them on one chosen curve. target() picks the
 * curve and its branch; run() collects the values, in a dialog where the step needs some, and
 * hands them as texts to press_, while showMonotonicity() computes a table and adds no graph.
 * After a tangent at a point, run() stores the curve in the followed fields, and
 * followTracePoint() then updates a guide line when the listener reports a moved point. The curve
 * is remembered by index, so its stored formula text decides whether that index still means the
 * same curve.
 */
#include "shell/derivative_actions.h"

#include "core/math/monotonicity.h"
#include "core/plot/derivative_press.h"
#include "shell/canvas_view.h"
#include "shell/derivative_windows.h"
#include "shell/graph_listener.h"

#include <QAction>
#include <QLineF>
#include <QMenu>

#include <cmath>
#include <limits>

namespace quillon {
namespace {

// An entry of the submenu: its action's name, caption and the step it runs (none: the
// table, which draws nothing).
struct Entry {
    const char* name;
    const char* caption;
    const char* step;
};
// The step words are matched again in run(), which also looks a caption up here to title its
// dialog, so a step that asks for values needs an entry in this table.
constexpr Entry Entries[] = {
    {"actDerivative", "导函数", "derivative"}, {"actTangent", "切线…", "tangent"},
    {"actSecant", "割线…", "secant"},          {"actMonotonicity", "单调性表", nullptr},
    {"actArea", "面积…", "area"},
};

} // namespace

DerivativeActions::DerivativeActions(CanvasView* view, const Canvas& canvas, GraphListener* listener, Run press)
    : QObject(view), view_(view), canvas_(canvas), listener_(listener), press_(std::move(press))
{
    menu_ = new QMenu(QStringLiteral("导数"), view);
    menu_->setObjectName(QStringLiteral("mnuDerivative"));
    menu_->setAccessibleName(QStringLiteral("导数"));
    for (const Entry& entry : Entries) {
        QAction* action = menu_->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        // The lambda takes the pointer itself, not a reference to the loop's entry; it points at a
        // string literal and so outlives the constructor.
        const char* step = entry.step;
        connect(action, &QAction::triggered, this, [this, step] {
            if (step)
                run(step);
            else
                showMonotonicity();
        });
    }
    connect(listener_, &GraphListener::pointMoved, this, &DerivativeActions::followTracePoint);
}

std::optional<DerivativeActions::Target> DerivativeActions::target() const
{
    const std::vector<Graph>& graphs = canvas_.graphs();
    std::optional<std::pair<std::size_t, QPointF>> traced = listener_->tracePoint();
    std::optional<std::size_t> graph;
    if (traced && graphs[traced->first].description.math && !graphs[traced->first].description.math->branches.empty())
        graph = traced->first;
    else {
        // Without a usable traced curve the point is dropped as well, so the result carries no x
        // that belongs to another graph.
        traced.reset();
        // Counts down from the newest graph: with three graphs i is 2, 1, 0, and with none the
        // body does not run. Graphs this unit drew are passed over here, though a traced one is
        // accepted above.
        for (std::size_t i = graphs.size(); i-- > 0;) {
            if (!drawnByDerivativeUnit(graphs[i]) && graphs[i].description.math && !graphs[i].description.math->branches.empty()) {
                graph = i;
                break;
            }
        }
    }
    if (!graph)
        return std::nullopt;
    Target found{*graph, 0, std::nullopt};
    const GraphMath& math = *graphs[*graph].description.math;
    if (!traced)
        return found;
    found.x = snapped(traced->second.x(), math.xStyle);
    // The half of a conic the point is on: the branch whose value there is nearest.
    double nearest = std::numeric_limits<double>::infinity();
    // With halves at 2 and −2 and a traced y of −1.9 the distances are 3.9 and 0.1, so branch 1
    // wins. A branch without a calculus or a finite value there is skipped, a tie keeps the
    // earlier one, and if none qualifies branch 0 stays.
    for (std::size_t i = 0; i < math.branches.size(); ++i) {
        const std::optional<CurveCalculus> curve = CurveCalculus::of(math.branches[i], math.xStyle, nullptr);
        const double y = curve ? curve->value(*found.x) : std::nan("");
        if (std::isfinite(y) && std::fabs(y - traced->second.y()) < nearest) {
            nearest = std::fabs(y - traced->second.y());
            found.branch = i;
        }
    }
    return found;
}

void DerivativeActions::run(const char* step)
{
    const std::optional<Target> curve = target();
    if (!curve) {
        view_->announce(QStringLiteral("画布上没有可以求导的曲线。"));
        return;
    }
    // Copies: the press adds a graph, and a replay would make the curve's records anew.
    const GraphMath math = *canvas_.graphs()[curve->graph].description.math;
    const CurveFormula branch = math.branches[curve->branch];
    const QString x0 = curve->x ? exactNumber(*curve->x, math.xStyle) : exactNumber(branch.from, math.xStyle);
    // Graphs and branches are counted from 1 in the press, so index 0 is written as 1.
    std::map<QString, QString> texts{{QString::fromLatin1(DerivativeWhat), QString::fromLatin1(step)},
                                     {QString::fromLatin1(DerivativeGraph), QString::number(curve->graph + 1)}};
    if (math.branches.size() > 1)
        texts[QString::fromLatin1(DerivativeBranch)] = QString::number(curve->branch + 1);
    const std::string word = step;
    std::vector<DerivativeValue> values;
    if (word == "tangent")
        values = {{"x0", "x₀ 或点 x, y：", "切点横坐标 x₀，或切线经过的点 x, y", x0}};
    else if (word == "secant")
        values = {{"x0", "x₀：", "割线起点横坐标 x₀", x0}, {"h", "h：", "增量 h", QStringLiteral("1")}};
    else if (word == "area")
        values = {{"a", "下限 a：", "积分下限 a", exactNumber(branch.from, math.xStyle)},
                  {"b", "上限 b：", "积分上限 b", exactNumber(branch.to, math.xStyle)}};
    bool normal = false;
    if (!values.empty()) {
        const auto caption = std::find_if(std::begin(Entries), std::end(Entries),
                                          [&word](const Entry& e) { return e.step && word == e.step; });
        QString title = QString::fromUtf8(caption->caption);
        title.remove(QStringLiteral("…"));
        DerivativeInput input(view_->window(), title, values, word == "tangent");
        // The dialog lives on the stack, so whoever receives the signal may use the pointer only
        // until this block ends.
        Q_EMIT windowMade(&input);
        if (input.exec() != QDialog::Accepted)
            return;
        for (const auto& [key, text] : input.texts())
            texts[key] = text;
        normal = input.withNormal();
    }
    // A point off the curve, "1, −3" or "(1, −3)": every tangent through it.
    const auto typed = texts.find(QStringLiteral("x0"));
    if (word == "tangent" && typed != texts.end() && typed->second.contains(QLatin1Char(','))) {
        // Splits at the first comma: (1, −3) gives x 1 and y −3, and later commas stay in y.
        const QStringList xy = QString(typed->second).remove(QLatin1Char('(')).remove(QLatin1Char(')')).split(QLatin1Char(','));
        texts.erase(QStringLiteral("x0"));
        texts[QString::fromLatin1(DerivativeWhat)] = QStringLiteral("through");
        texts[QStringLiteral("x")] = xy.value(0).trimmed();
        texts[QStringLiteral("y")] = xy.mid(1).join(QLatin1Char(',')).trimmed();
    }
    if (normal && texts[QString::fromLatin1(DerivativeWhat)] == QLatin1String("tangent"))
        texts[QString::fromLatin1(DerivativeWithNormal)] = QStringLiteral("1");
    if (!press_({QString::fromLatin1(DerivativePlot), texts, {}, {true, false}}))
        return;
    const Graph& drawn = canvas_.graphs().back();
    view_->announce(drawn.description.function + QLatin1Char(' ') + drawn.description.formula.linear());
    // Only a tangent at a given x₀ starts the following; the through step leaves the earlier
    // followed curve, if there is one, as it was.
    if (texts[QString::fromLatin1(DerivativeWhat)] == QLatin1String("tangent")) {
        // The trace point goes back to the curve, at the tangent's point, and takes it along.
        followed_ = curve->graph;
        followedFormula_ = canvas_.graphs()[curve->graph].description.formula.linear();
        followedCurve_ = CurveCalculus::of(branch, math.xStyle, nullptr);
        const std::vector<Graph>& graphs = canvas_.graphs();
        // Searches from the newest graph back, so that the tangent just drawn is found before
        // older ones.
        const auto tangent = std::find_if(graphs.rbegin(), graphs.rend(), [](const Graph& g) {
            return g.description.math && !g.description.math->points.empty() &&
                   g.description.math->points.front().kind == KeyKind::Tangent;
        });
        // The followed fields are filled before this call, because a pointMoved it causes runs
        // followTracePoint(), which reads them.
        if (tangent != graphs.rend())
            listener_->placeOn(curve->graph, tangent->description.math->points.front().x);
    }
}

void DerivativeActions::showMonotonicity()
{
    const std::optional<Target> curve = target();
    if (!curve) {
        view_->announce(QStringLiteral("画布上没有可以求导的曲线。"));
        return;
    }
    const Graph& graph = canvas_.graphs()[curve->graph];
    QString reason;
    const std::optional<CurveCalculus> calculus =
        CurveCalculus::of(graph.description.math->branches[curve->branch], graph.description.math->xStyle, &reason);
    if (!calculus) {
        view_->announce(reason);
        return;
    }
    // The window is made at the first request and then reused, so windowMade is sent once for it.
    if (!monotonicity_) {
        monotonicity_ = new MonotonicityWindow(view_->window());
        Q_EMIT windowMade(monotonicity_);
    }
    monotonicity_->show(graph.description.function + QLatin1Char(' ') + graph.description.formula.linear(),
                        monotonicityOf(*calculus));
}

// Each step of the trace point along the curve with a tangent says the tangent there.
void DerivativeActions::followTracePoint()
{
    const std::optional<std::pair<std::size_t, QPointF>> traced = listener_->tracePoint();
    // Only while the curve is the one the tangent was drawn on: a clear ends it.
    if (!traced || !followed_ || traced->first != *followed_ || !followedCurve_ ||
        canvas_.graphs()[*followed_].description.formula.linear() != followedFormula_) {
        // The condition compares the index with the traced graph before it reads the graphs at
        // that index. Clearing the guide here keeps an old tangent from staying on the canvas
        // after the point has left the curve.
        view_->setGuide(std::nullopt);
        return;
    }
    const double x = snapped(traced->second.x(), followedCurve_->xStyle());
    if (!followedCurve_->tangentProblem(x).isEmpty()) {
        view_->setGuide(std::nullopt);
        return;
    }
    const TangentAnswer answer = followedCurve_->tangentAt(x);
    view_->setGuide(answer.tangent ? guideOf(*answer.tangent) : std::nullopt);
    view_->announce(answer.said);
}

// The tangent across the view, its ends held within a few views' height of it so that a
// steep one stays a line the painter can draw.
std::optional<QLineF> DerivativeActions::guideOf(const CurveLine& line) const
{
    const WorldFrame view = canvas_.view();
    const double height = std::fabs(view.top - view.bottom);
    double from = std::min(view.left, view.right), to = std::max(view.left, view.right);
    if (!std::isfinite(line.slope))
        return QLineF(canvas_.imageAt({line.x0, view.bottom}), canvas_.imageAt({line.x0, view.top}));
    if (line.slope != 0) {
        // For a view from −10 to 10 both ways the height is 20 and the band runs from −90 to 90. A
        // slope of 100 through the origin then gives x from −0.9 to 0.9, while a slope of 1 keeps
        // the full width of −10 to 10.
        const double low = std::min(view.bottom, view.top) - 4 * height, high = std::max(view.bottom, view.top) + 4 * height;
        const double xLow = line.x0 + (low - line.y0) / line.slope, xHigh = line.x0 + (high - line.y0) / line.slope;
        from = std::max(from, std::min(xLow, xHigh));
        to = std::min(to, std::max(xLow, xHigh));
    }
    // Empty when the line misses the band within the view's width; written as a negation, the test
    // also catches a NaN end.
    if (!(from < to))
        return std::nullopt;
    const auto at = [&line](double x) { return QPointF(x, line.y0 + line.slope * (x - line.x0)); };
    return QLineF(canvas_.imageAt(at(from)), canvas_.imageAt(at(to)));
}

} // namespace quillon
