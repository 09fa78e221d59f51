/*
 * Draws a derivative, tangent, normal, secant or shaded area for a curve already on the canvas. A
 * press looks up its step, picks the source graph, reads the numbers the step needs and builds a
 * CurveCalculus for every chosen branch, all before drawing starts. One of four drawing methods
 * then starts a graph through begin and sends its segments through the shared PlotProcedure. The
 * graph must be found before the numbers are read, because they are snapped in that graph's style.
 * The step table also serves to recognise the unit's own graphs and to check a press's texts
 * without a canvas.
 */
#include "core/plot/derivative_press.h"

#include "core/math/curve_area.h"
#include "core/math/curve_calculus.h"
#include "core/math/monotonicity.h"
#include "core/plot/field_reading.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace quillon {
namespace {

constexpr int DerivativeSteps = 2000; // segments of f′'s curve over its range
constexpr int HatchLines = 60;        // lines that shade an area

constexpr QRgb DerivativeColour = qRgb(0, 0, 200);
constexpr QRgb TangentColour = qRgb(200, 0, 0);
constexpr QRgb NormalColour = qRgb(0, 140, 0);
constexpr QRgb SecantColour = qRgb(200, 100, 0);
constexpr QRgb AreaColour = qRgb(128, 128, 128);

// The result points into the static table of derivativeSteps, so it stays valid after the call; an
// unknown word gives nullptr.
const DerivativeStep* stepOf(const QString& word)
{
    for (const DerivativeStep& step : derivativeSteps()) {
        if (word == QLatin1String(step.word))
            return &step;
    }
    return nullptr;
}

// The state of a single press: target sets branch_, run sets style_, and the reading and drawing
// methods rely on both being set before them.
class Press {
public:
    Press(const std::map<QString, QString>& texts, const PlotContext& context)
        : texts_(texts), context_(context), procedure_(context)
    {
    }

    bool run()
    {
        const auto what = texts_.find(QString::fromLatin1(DerivativeWhat));
        const DerivativeStep* step = what == texts_.end() ? nullptr : stepOf(what->second);
        if (!step)
            return procedure_.refuse(QStringLiteral("未知的导数操作！请检查。"));
        const Graph* graph = target();
        if (!graph)
            return false;
        // This refers into the canvas's list of graphs, which can move when a graph is added. What
        // drawing needs is therefore copied into curves and style_ first, and math is not read
        // once drawing begins.
        const GraphMath& math = *graph->description.math;
        style_ = math.xStyle;
        double values[2] = {0, 0};
        // A nullptr field ends the list, so values keep the table's order: secant gets x0 in
        // values[0] and h in values[1], while tangent leaves values[1] at 0.
        for (int i = 0; i < 2 && step->fields[i]; ++i) {
            const std::optional<double> value = number(step->fields[i]);
            if (!value)
                return false;
            values[i] = *value;
        }
        std::vector<CurveCalculus> curves;
        for (std::size_t i = 0; i < math.branches.size(); ++i) {
            // Skipped before the conversion, so a branch that was not asked for cannot refuse the
            // press; a chosen one that fails refuses it all.
            if (branch_ && *branch_ != i)
                continue;
            QString reason;
            std::optional<CurveCalculus> curve = CurveCalculus::of(math.branches[i], style_, &reason);
            if (!curve)
                return procedure_.refuse(reason);
            curves.push_back(std::move(*curve));
        }
        if (curves.empty())
            return procedure_.refuse(QStringLiteral("这条曲线不是函数 y = f(x) 的图像，不能求导！"));
        // A std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const std::string word = step->word;
        if (word == "derivative")
            return derivative(curves);
        if (word == "area")
            return area(curves, values[0], values[1]);
        if (word == "through")
            return through(curves, values[0], values[1]);
        return lineAt(curves, *step, values[0], values[1]);
    }

private:
    // Finds the source graph and sets branch_ on the way. On nullptr the message has already been
    // given, so run just returns false.
    const Graph* target()
    {
        const std::vector<Graph>& graphs = context_.canvas.graphs();
        const auto named = texts_.find(QString::fromLatin1(DerivativeGraph));
        const Graph* graph = nullptr;
        if (named != texts_.end()) {
            bool ok = false;
            const int n = named->second.toInt(&ok);
            // Graph numbers count from 1: with three graphs, "3" takes graphs[2], while "0", "4"
            // or a text that is no number leaves graph null and is refused below.
            if (ok && n >= 1 && static_cast<std::size_t>(n) <= graphs.size())
                graph = &graphs[static_cast<std::size_t>(n - 1)];
        } else {
            // Searched from the newest back, so after a plot and two tangents drawn on it the plot
            // is still the one taken.
            const auto last = std::find_if(graphs.rbegin(), graphs.rend(), [](const Graph& g) { return !drawnByDerivativeUnit(g); });
            graph = last == graphs.rend() ? nullptr : &*last;
        }
        if (!graph || !graph->description.math) {
            procedure_.refuse(QStringLiteral("画布上没有可以求导的曲线！请先画出函数图像。"));
            return nullptr;
        }
        if (const auto b = texts_.find(QString::fromLatin1(DerivativeBranch)); b != texts_.end()) {
            bool ok = false;
            const int n = b->second.toInt(&ok);
            if (!ok || n < 1) {
                procedure_.refuse(QStringLiteral("曲线的分支“%1”有误！请检查。").arg(b->second));
                return nullptr;
            }
            // No upper limit is checked here: a number past the last branch matches nothing in
            // run, which leaves curves empty and refuses the press.
            branch_ = static_cast<std::size_t>(n - 1);
        }
        return graph;
    }

    // A missing, blank, not wholly read or non-finite value refuses the press, naming the field.
    // Needs style_ set, as the value is snapped in it.
    std::optional<double> number(const char* field)
    {
        const auto text = texts_.find(QString::fromLatin1(field));
        const FieldReading read = readField(text == texts_.end() ? QString() : text->second, false);
        if (text == texts_.end() || text->second.trimmed().isEmpty() || !read.whole || !std::isfinite(read.value)) {
            // x0 is x₀ as the lesson writes it.
            procedure_.refuse(QStringLiteral("%1 的数据输入有误！请检查。")
                                  .arg(QString::fromLatin1(field).replace(QStringLiteral("x0"), QStringLiteral("x₀"))));
            return std::nullopt;
        }
        return snapped(read.value, style_);
    }

    // Must come before the segments of a graph, which belong to the record started here. The style
    // travels with the math, so a later press that names this graph reads the same one back.
    void begin(const QString& caption, const QString& formula, std::shared_ptr<GraphMath> math)
    {
        math->xStyle = style_;
        procedure_.beginCurve({caption, Formula(formula), std::nullopt, style_ == ExactStyle::Angle, std::move(math)});
    }

    // A line across the whole view.
    void drawLine(const CurveLine& line, QRgb colour)
    {
        const WorldFrame view = context_.canvas.view();
        // A slope that is not finite marks a vertical line, which has no y for a given x; it runs
        // from the bottom of the view to its top at x0.
        if (!std::isfinite(line.slope)) {
            procedure_.segment(line.x0, view.bottom, line.x0, view.top, colour);
            return;
        }
        // Point-slope form at both sides of the view: through (1, 2) with slope 3 in a view from
        // -10 to 10 it gives (-10, -31) and (10, 29). The canvas clips what lies outside.
        const auto y = [&line](double x) { return line.y0 + line.slope * (x - line.x0); };
        procedure_.segment(view.left, y(view.left), view.right, y(view.right), colour);
    }

    void drawnLine(const CurveLine& line, KeyKind kind, const QString& caption, QRgb colour, QStringList facts = {})
    {
        auto math = std::make_shared<GraphMath>();
        math->points.push_back({kind, line.x0, line.y0, line.equation});
        math->facts = std::move(facts);
        begin(caption, line.equation, math);
        drawLine(line, colour);
    }

    bool derivative(const std::vector<CurveCalculus>& curves)
    {
        // Asked for all curves together before the first graph starts, so two branches ask for
        // 4000 segments and a refusal leaves nothing half drawn.
        if (!procedure_.traceFits(static_cast<long>(curves.size()) * DerivativeSteps))
            return false;
        for (const CurveCalculus& curve : curves) {
            auto math = std::make_shared<GraphMath>();
            auto shared = std::make_shared<const CurveCalculus>(curve);
            // The function is kept with the graph's math and outlives curves, so it shares
            // ownership of a copy instead of referring to curve.
            math->setFunctionOfX([shared](double x) { return shared->slope(x); }, curve.from(), curve.to());
            // With a formula as its branch, f′ can itself be the source of a later press, if that
            // press names its graph.
            if (std::optional<CurveFormula> again = curve.derivativeCurve())
                math->branches.push_back(*again);
            // What the sign of f′ says of f: said with the curve, listed by a sheet's key.
            const Monotonicity signs = monotonicityOf(curve);
            math->facts = signs.facts();
            math->table = signs.table().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            begin(QStringLiteral("导函数"), curve.derivativeEquation(), math);
            const double width = curve.to() - curve.from();
            double x0 = curve.from(), y0 = curve.slope(x0);
            for (int i = 1; i <= DerivativeSteps; ++i) {
                // The last sample is the end itself, since the rounded formula could miss it or
                // step outside the range.
                const double x1 = i == DerivativeSteps ? curve.to() : curve.from() + width * i / DerivativeSteps;
                const double y1 = curve.slope(x1);
                // No line across a pole: between values that run off the view each way.
                const bool jump = std::fabs(y1 - y0) > 1e6 * (1 + std::fabs(y0) + std::fabs(y1)) ||
                                  (std::fabs(y0) > 1e8 && std::fabs(y1) > 1e8 && (y0 > 0) != (y1 > 0));
                // A value that is not finite drops the segments on both sides of it, and so does a
                // pole between samples such as 5e8 and -3e8. The start moves on regardless, so the
                // trace resumes at the next good pair.
                if (std::isfinite(y0) && std::isfinite(y1) && !jump)
                    procedure_.segment(x0, y0, x1, y1, DerivativeColour);
                x0 = x1;
                y0 = y1;
            }
        }
        return true;
    }

    // A tangent, normal or secant at x₀ on every branch that has a value there.
    bool lineAt(const std::vector<CurveCalculus>& curves, const DerivativeStep& step, double x0, double h)
    {
        const std::string word = step.word;
        // The latest branch's problem replaces earlier ones and is shown if no branch drew a line;
        // one success is enough for the press to succeed.
        QString problem, lastDrawn;
        bool drew = false;
        std::vector<CurveLine> normals;
        for (const CurveCalculus& curve : curves) {
            const QString why = curve.tangentProblem(x0);
            if (!why.isEmpty()) {
                problem = why;
                continue;
            }
            const QString caption = QString::fromUtf8(step.caption);
            if (word == "secant") {
                const std::optional<CurveLine> secant = curve.secant(x0, h);
                // The secant's second point needs a check of its own: x0 = 2 and h = 0.5 also test
                // 2.5. Its reason takes precedence over the message about h.
                const QString second = curve.tangentProblem(x0 + h);
                if (!second.isEmpty() || !secant) {
                    problem = second.isEmpty() ? QStringLiteral("h 的数据输入有误！请检查。") : second;
                    continue;
                }
                const TangentAnswer tangent = curve.tangentAt(x0);
                QStringList facts{QStringLiteral("割线斜率 ") + exactNumber(secant->slope)};
                if (tangent.tangent)
                    facts << QStringLiteral("切线斜率 ") + exactNumber(tangent.tangent->slope);
                drawnLine(*secant, KeyKind::Secant, caption, SecantColour, facts);
                drew = true;
                continue;
            }
            const TangentAnswer answer = curve.tangentAt(x0);
            const std::optional<CurveLine>& line = word == "normal" ? answer.normal : answer.tangent;
            if (!line) {
                problem = answer.said + QStringLiteral("。");
                continue;
            }
            // Two halves meet at a vertex in one line (the circle's x = 3).
            if (line->equation == lastDrawn)
                continue;
            // Comparing equations works here because curves are visited in order and the halves
            // that meet follow each other; a skipped repeat adds no second normal either.
            lastDrawn = line->equation;
            drawnLine(*line, word == "normal" ? KeyKind::Normal : KeyKind::Tangent, caption,
                      word == "normal" ? NormalColour : TangentColour);
            drew = true;
            if (word == "tangent" && withNormal() && answer.normal)
                normals.push_back(*answer.normal);
        }
        // After the tangents, as a press of its own would draw them.
        for (const CurveLine& normal : normals)
            drawnLine(normal, KeyKind::Normal, QString::fromUtf8(stepOf(QStringLiteral("normal"))->caption), NormalColour);
        return drew || procedure_.refuse(problem);
    }

    bool withNormal() const
    {
        // Exactly "1" switches the normal on; an absent or different text leaves it off.
        const auto normal = texts_.find(QString::fromLatin1(DerivativeWithNormal));
        return normal != texts_.end() && normal->second == QLatin1String("1");
    }

    bool through(const std::vector<CurveCalculus>& curves, double px, double py)
    {
        bool drew = false;
        for (const CurveCalculus& curve : curves) {
            // One curve may have several points of contact, and each tangent found becomes a graph
            // of its own.
            for (double t : curve.tangentPointsThrough(px, py)) {
                const TangentAnswer answer = curve.tangentAt(t);
                if (!answer.tangent)
                    continue;
                drawnLine(*answer.tangent, KeyKind::Tangent, QStringLiteral("切线"), TangentColour);
                drew = true;
            }
        }
        return drew || procedure_.refuse(QStringLiteral("过点 %1 的切线在取值范围内不存在。")
                                             .arg(exactPoint(px, py, style_)));
    }

    bool area(const std::vector<CurveCalculus>& curves, double a, double b)
    {
        // All curves are checked before any is drawn, so a problem on the second does not leave
        // the first one shaded.
        for (const CurveCalculus& curve : curves) {
            if (const QString problem = areaProblem(curve, a, b); !problem.isEmpty())
                return procedure_.refuse(problem);
        }
        for (const CurveCalculus& curve : curves) {
            const CurveArea found = areaOf(curve, a, b);
            auto math = std::make_shared<GraphMath>();
            // The label sits halfway between the axis and the curve: for y = x² from 0 to 2 that
            // is (1, 0.5).
            const double middle = a + (b - a) / 2;
            math->points.push_back({KeyKind::Area, middle, curve.value(middle) / 2, found.stated()});
            begin(QStringLiteral("面积"), QStringLiteral("S = ") + found.text, math);
            for (int i = 0; i <= HatchLines; ++i) {
                // Both ends are included, so 61 lines are drawn; from 0 to 3 they lie 0.05 apart,
                // and the last uses b itself to avoid rounding past it.
                const double x = i == HatchLines ? b : a + (b - a) * i / HatchLines;
                procedure_.segment(x, 0, x, curve.value(x), AreaColour);
            }
        }
        return true;
    }

    const std::map<QString, QString>& texts_;
    const PlotContext& context_;
    PlotProcedure procedure_;
    ExactStyle style_ = ExactStyle::Plain;
    // Counted from 0, though the text counts from 1; empty means every branch.
    std::optional<std::size_t> branch_;
};

} // namespace

const std::vector<DerivativeStep>& derivativeSteps()
{
    // Order and captions both matter: drawnOverACurve takes the first entry to be f′, and graphs
    // are recognised by caption, so the names passed to begin must match these.
    static const std::vector<DerivativeStep> steps = {
        {"derivative", "导函数", {nullptr, nullptr}}, {"tangent", "切线", {"x0", nullptr}},
        {"normal", "法线", {"x0", nullptr}},          {"through", "切线", {"x", "y"}},
        {"secant", "割线", {"x0", "h"}},              {"area", "面积", {"a", "b"}},
    };
    return steps;
}

bool drawnByDerivativeUnit(const Graph& graph)
{
    return std::any_of(derivativeSteps().begin(), derivativeSteps().end(), [&graph](const DerivativeStep& step) {
        return graph.description.function == QString::fromUtf8(step.caption);
    });
}

bool drawnOverACurve(const Graph& graph)
{
    return drawnByDerivativeUnit(graph) && graph.description.function != QString::fromUtf8(derivativeSteps().front().caption);
}

bool runDerivativePress(const std::map<QString, QString>& texts, const PlotContext& context)
{
    // The Press holds references to texts and context, which is fine as it ends with this call.
    return Press(texts, context).run();
}

QString derivativePressProblem(const std::map<QString, QString>& texts)
{
    const auto what = texts.find(QString::fromLatin1(DerivativeWhat));
    const DerivativeStep* step = what == texts.end() ? nullptr : stepOf(what->second);
    if (!step)
        return QStringLiteral("未知的导数操作。");
    // Checks names, not values: a missing or malformed number passes here and is refused when the
    // press runs.
    for (const auto& [name, text] : texts) {
        // A field of another step counts as unknown, so "h" is rejected with "area", and the
        // normal switch is accepted with "tangent" alone.
        const bool known = name == QLatin1String(DerivativeWhat) || name == QLatin1String(DerivativeGraph) ||
                           name == QLatin1String(DerivativeBranch) ||
                           (name == QLatin1String(DerivativeWithNormal) && what->second == QLatin1String("tangent")) ||
                           std::any_of(std::begin(step->fields), std::end(step->fields),
                                       [&name = name](const char* field) { return field && name == QLatin1String(field); });
        if (!known)
            return QStringLiteral("导数操作没有“%1”。").arg(name);
    }
    return {};
}

} // namespace quillon
