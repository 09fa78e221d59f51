/*
 * Turns the typed texts of a formula dialog into a curve on the canvas, or into one refusal
 * message. plotFunction reads the formula and range through Reader, samples the curve, chooses a
 * frame from the samples, stores that frame in the plot state, and then traces and draws segments.
 * Reading, range and frame checks come before the state is stored, so a text that cannot be read
 * changes nothing. errorPlace runs the same reading steps without drawing, to find the character a
 * message is about. Both go through formulaTexts, termsOf and parametricSplit, so that they split
 * and name things alike.
 */
#include "func/func_plots.h"
#include "func/func_error_place.h"
#include "func/func_forms.h"
#include "func/func_frame.h"
#include "func/expression_message.h"

#include "core/plot/messages.h"
#include "core/plot/single.h"
#include "func/curve_sampler.h"
#include "func/expression.h"
#include "func/formula_parameters.h"
#include "func/func_math.h"
#include "func/typed_tokens.h"


#include <cmath>
#include <memory>
#include <optional>

namespace quillon {
namespace {

using func_frame::clipped;
using func_frame::fitted;
using func_frame::Span;
using func_frame::squared;
using func_frame::withMargin;

// %1 is the field (its spoken name), %2 the place of the character, %3 what stands there.
constexpr const char* EmptyText = "%1为空！请检查。";
constexpr const char* TextTooLong = "%1过长！请检查。";
constexpr const char* UnknownCharacter = "%1第 %2 个字符处有无法识别的字符“%3”。";
constexpr const char* UnknownName = "%1第 %2 个字符处有未知的名称“%3”。";
// %4 is the function suggested and %5 the form's own variable, so "senx" in y = f(x) is answered
// with sin(x).
constexpr const char* UnknownNameMeant = "%1第 %2 个字符处有未知的名称“%3”。你是不是想输入 %4(%5)?";
// Here the marks differ from the others: %2 is the kind of equation typed and %3 the caption of
// the form to choose.
constexpr const char* OtherForm = "%1是%2：请选“%3”。";
constexpr const char* EquationInXY = "%1是关于 x、y 的方程，自定义函数画不了方程：请写成 y 等于 x 的式子。";
constexpr const char* Equation = "%1第 %2 个字符处有等号：自定义函数画不了方程，请只写函数的式子。";
constexpr const char* MissingParenthesis = "%1第 %2 个字符处缺少右括号。";
constexpr const char* ExtraParenthesis = "%1第 %2 个字符处多了一个右括号。";
constexpr const char* MissingBar = "%1第 %2 个字符处的绝对值符号缺少另一半。";
constexpr const char* CallWithoutParenthesis = "%1第 %2 个字符处的函数 %3 后面缺少括号。";
constexpr const char* ArgumentCount = "%1第 %2 个字符处的函数 %3 的参数个数不对。";
constexpr const char* MissingOperand = "%1第 %2 个字符处缺少运算数。";
constexpr const char* MissingOperator = "%1第 %2 个字符处缺少运算符。";
constexpr const char* SyntaxError = "%1第 %2 个字符处有语法错误。";
// The limit itself arrives as the error's detail, in %3.
constexpr const char* TooDeep = "%1第 %2 个字符处嵌套过深（最多 %3 层）。";
constexpr const char* TwoFormulas = "参数方程要用“;”隔开 x 和 y 的两个表达式。";
constexpr const char* VariableMinNotBelowMax = "自变量的最小值不小于最大值！请检查";
constexpr const char* AxisMinNotBelowMax = "纵轴的最小值不小于最大值！请检查";
constexpr const char* BadParameter = "参数 %1 的值“%2”无法识别！请检查。";

// A point of a long formula costs a unit more for each so many characters of it.
constexpr qsizetype CharactersPerUnit = 128;

} // namespace

// Replaces marks by name instead of using arg(), since the templates differ in which marks they
// hold and a missing one is simply not found. The detail goes in last, so typed text that happens
// to contain "%1" or "%2" is left as typed.
QString messageFor(const ExpressionError& error, const QString& subject)
{
    using Kind = ExpressionError::Kind;
    const char* text = SyntaxError;
    switch (error.kind) {
    case Kind::Empty: text = EmptyText; break;
    case Kind::TooLong: text = TextTooLong; break;
    case Kind::UnknownCharacter: text = UnknownCharacter; break;
    case Kind::UnknownName: text = UnknownName; break;
    case Kind::MissingParenthesis: text = MissingParenthesis; break;
    case Kind::ExtraParenthesis: text = ExtraParenthesis; break;
    case Kind::MissingBar: text = MissingBar; break;
    case Kind::CallWithoutParenthesis: text = CallWithoutParenthesis; break;
    case Kind::ArgumentCount: text = ArgumentCount; break;
    case Kind::MissingOperand: text = MissingOperand; break;
    case Kind::MissingOperator: text = MissingOperator; break;
    case Kind::TooDeep: text = TooDeep; break;
    case Kind::Syntax: break;
    // The detail is already a whole message here, so it is returned without a field name or a
    // place.
    case Kind::Unavailable: return error.detail;
    }
    return QString::fromUtf8(text)
        .replace(QLatin1String("%1"), subject)
        .replace(QLatin1String("%2"), QString::number(error.position))
        .replace(QLatin1String("%3"), error.detail);
}

namespace {

QString spoken(const char* field)
{
    return QString::fromUtf8(funcDialog().field(field).spoken);
}

// θ for the polar form's "theta"; any other name as it is.
QString variableShown(const QString& name)
{
    return name == QLatin1String("theta") ? QStringLiteral("\u03b8") : name;
}

// An equation typed where a formula belongs, and what to type instead.
QString messageFor(const FormMismatch& mismatch)
{
    const QString subject = spoken("txtExpr");
    switch (mismatch.kind) {
    case FormMismatch::Kind::OtherForm: {
        // Indexed by the form's number, as are the sides and leftSides tables further down: their
        // entries must stay in the order of FuncForm's values, and a new form needs an entry in
        // each.
        static const char* const kinds[] = {" y 等于 x 的函数", " x 等于 y 的函数", "参数方程", "极坐标方程"};
        const int form = static_cast<int>(mismatch.form);
        return QString::fromUtf8(OtherForm).arg(subject, QString::fromUtf8(kinds[form]),
                                                QString::fromUtf8(formCaption(mismatch.form)));
    }
    case FormMismatch::Kind::EquationInXY:
        return QString::fromUtf8(EquationInXY).arg(subject);
    case FormMismatch::Kind::Equation:
        break;
    }
    return QString::fromUtf8(Equation).arg(subject).arg(mismatch.position);
}

struct FormTerms {
    QStringList variable; // the variable's names, its own first
    // Points at a string literal, so it needs no owner.
    const char* shown;    // as the range names it
};

// The first name is the one used for suggestions and messages. The polar form accepts two names
// for its angle, but shows θ whichever was typed.
FormTerms termsOf(FuncForm form)
{
    switch (form) {
    case FuncForm::Graph:
        return {{QStringLiteral("x")}, "x"};
    case FuncForm::Inverse:
        return {{QStringLiteral("y")}, "y"};
    case FuncForm::Parametric:
        return {{QStringLiteral("t")}, "t"};
    case FuncForm::Polar:
        break;
    }
    return {{QStringLiteral("theta"), QStringLiteral("t")}, "\u03b8"};
}

// A range's end as typed ("2π") and its value.
struct Bound {
    double value;
    QString shown;
};

// Reads texts for one press and shows the refusal itself, so a caller that gets nothing back just
// returns false and must not show a second message. It keeps references: the plot and the
// parameters have to outlive it.
class Reader {
public:
    Reader(const PlotProcedure& plot, const FormulaParameters& parameters) : plot_(plot), parameters_(parameters) {}

    // names must not be empty, since its front is the variable offered in a suggestion. offset is
    // where text starts in the field, so that an error in the y half of a parametric pair is still
    // counted from the start of the whole field.
    std::optional<Expression> formula(const QString& text, const QStringList& names, int offset = 0)
    {
        auto read = Expression::compile(text, names, offset, &parameters_);
        if (auto* error = std::get_if<ExpressionError>(&read)) {
            const QString meant = error->kind == ExpressionError::Kind::UnknownName
                                      ? meantFunction(error->detail, names.front())
                                      : QString();
            if (meant.isEmpty())
                plot_.refuse(messageFor(*error, spoken("txtExpr")));
            else
                plot_.refuse(QString::fromUtf8(UnknownNameMeant)
                                 .replace(QLatin1String("%1"), spoken("txtExpr"))
                                 .replace(QLatin1String("%2"), QString::number(error->position))
                                 .replace(QLatin1String("%3"), error->detail)
                                 .replace(QLatin1String("%4"), meant)
                                 .replace(QLatin1String("%5"), variableShown(names.front())));
            return std::nullopt;
        }
        return std::move(std::get<Expression>(read));
    }

    // Nothing with a message shown, or a finite bound; an optional field left empty is
    // a bound not given.
    std::optional<std::optional<Bound>> bound(const QString& text, const char* field, bool optional)
    {
        // The outer optional tells whether reading went on, the inner one whether a bound was
        // given. A blank optional field therefore returns a filled outer optional around an empty
        // inner one, and callers test the two separately.
        if (optional && text.trimmed().isEmpty())
            return std::optional<Bound>{};
        // Unlike the formula, a bound is compiled without the parameters.
        auto read = Expression::constant(text);
        if (auto* error = std::get_if<ExpressionError>(&read)) {
            plot_.refuse(messageFor(*error, spoken(field)));
            return std::nullopt;
        }
        const Expression& e = std::get<Expression>(read);
        // A constant has no variable, so the argument 0 is a mere placeholder.
        const double value = e(0);
        if (!plot_.valuesFit({value}))
            return std::nullopt;
        return std::optional<Bound>{Bound{value, e.formula().linear()}};
    }

private:
    const PlotProcedure& plot_;
    const FormulaParameters& parameters_;
};

// The vertical range given, end by end; the other ends from the curve.
Span verticalOf(const std::optional<Bound>& low, const std::optional<Bound>& high, Span curve)
{
    // Used after the check that two given ends are in order, so the correction below concerns a
    // single given end. With a curve from -1 to 1 and a low end of 5, 5 to 1 is upside down and
    // becomes 5 to 7: the given end stays and the curve's height of 2 is kept.
    Span s{low ? low->value : curve.low, high ? high->value : curve.high};
    if (s.low >= s.high) // only one end given, beyond the curve's other end
        s = low ? Span{s.low, s.low + (curve.high - curve.low)} : Span{s.high - (curve.high - curve.low), s.high};
    return s;
}

} // namespace

FuncFields defaultFuncFields()
{
    const DialogFields& d = funcDialog();
    return {d.defaultText("txtExpr"), d.defaultText("txtXMin"), d.defaultText("txtXMax"),
            d.defaultText("txtYMin"), d.defaultText("txtYMax"), FuncForm::Graph};
}

namespace {

// The parametric form's ";" (or "；") outside pieces' braces; -1 when there is none.
qsizetype parametricSplit(const QString& text)
{
    // A ";" inside braces belongs to a piecewise formula and must not split the pair. Characters
    // are compared in their plain form, one for one, so the index returned fits the text as typed:
    // "cos t; sin t" gives 5.
    int braces = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = plainCharacter(text[i]);
        braces += c == u'{' ? 1 : c == u'}' ? -1 : 0;
        if (c == u';' && braces <= 0)
            return i;
    }
    return -1;
}

// The formula texts as they are read: one, or x and y of the parametric form, each with
// where it starts in the text typed.
std::vector<std::pair<QString, int>> formulaTexts(const FuncFields& fields)
{
    const QString& text = fields.txtExpr;
    const QString variable = QString::fromUtf8(termsOf(fields.form).shown);
    if (fields.form == FuncForm::Parametric) {
        // Callers make sure there is a ";" first: with -1, left() and mid() would both give the
        // whole text. For "cos t; sin t" the halves start at 0 and 6.
        const qsizetype split = parametricSplit(text);
        return {{withoutLeftSide(text.left(split), QStringLiteral("x"), variable), 0},
                {withoutLeftSide(text.mid(split + 1), QStringLiteral("y"), variable), static_cast<int>(split + 1)}};
    }
    // The parametric entry is not reached, because that form has returned above.
    static const char* const sides[] = {"y", "x", "", "r"};
    return {{withoutLeftSide(text, QLatin1String(sides[int(fields.form)]), variable), 0}};
}

} // namespace

// Parameters are read first, then the formulas, then the range, in the order plotFunction reads
// them; keep the two in step when either changes. Refusals that belong to no single character,
// such as a missing ";" or a bad parameter value, give no place.
std::optional<FieldPlace> errorPlace(const FuncFields& fields)
{
    if (fields.form == FuncForm::Parametric && parametricSplit(fields.txtExpr) < 0)
        return std::nullopt;
    const auto parameters = readParameters(fields.parameters);
    if (!std::holds_alternative<FormulaParameters>(parameters))
        return std::nullopt;
    for (const auto& [text, offset] : formulaTexts(fields)) {
        if (const std::optional<FormMismatch> mismatch = equationIn(text, offset, fields.form))
            return FieldPlace{"txtExpr", mismatch->position};
        const auto read = Expression::compile(text, termsOf(fields.form).variable, offset,
                                              &std::get<FormulaParameters>(parameters));
        if (const auto* error = std::get_if<ExpressionError>(&read))
            return FieldPlace{"txtExpr", error->position};
    }
    for (const auto& [field, text] : {std::pair{"txtXMin", &fields.txtXMin}, std::pair{"txtXMax", &fields.txtXMax},
                                      std::pair{"txtYMin", &fields.txtYMin}, std::pair{"txtYMax", &fields.txtYMax}}) {
        // A blank field has no character to point at.
        if (text->trimmed().isEmpty())
            continue;
        const auto read = Expression::constant(*text);
        if (const auto* error = std::get_if<ExpressionError>(&read))
            return FieldPlace{field, error->position};
    }
    return std::nullopt;
}

// The steps depend on their order: the frame comes from the samples, the canvas is prepared for
// that frame, and the pixel map, the trace and the clipping box are then taken from the prepared
// canvas.
bool plotFunction(const FuncFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    const auto parameters = readParameters(fields.parameters);
    // On failure readParameters gives the letter at fault, whose text is looked up again for the
    // message.
    if (const auto* bad = std::get_if<QString>(&parameters))
        return plot.refuse(QString::fromUtf8(BadParameter).arg(*bad, fields.parameters.at(*bad)));
    Reader read(plot, std::get<FormulaParameters>(parameters));
    const FormTerms terms = termsOf(fields.form);

    // The formulas: one, or x and y of the parametric form around a ";".
    if (fields.form == FuncForm::Parametric && parametricSplit(fields.txtExpr) < 0)
        return plot.refuse(QString::fromUtf8(TwoFormulas));
    // Filled in the order of formulaTexts; second stays empty except in the parametric form, and g
    // below is null with it.
    std::optional<Expression> first, second;
    for (const auto& [text, offset] : formulaTexts(fields)) {
        if (const std::optional<FormMismatch> mismatch = equationIn(text, offset, fields.form))
            return plot.refuse(messageFor(*mismatch));
        std::optional<Expression> formula = read.formula(text, terms.variable, offset);
        if (!formula)
            return false;
        (first ? second : first) = std::move(formula);
    }

    const auto from = read.bound(fields.txtXMin, "txtXMin", false);
    if (!from)
        return false;
    const auto to = read.bound(fields.txtXMax, "txtXMax", false);
    if (!to)
        return false;
    const auto yLow = read.bound(fields.txtYMin, "txtYMin", true);
    if (!yLow)
        return false;
    const auto yHigh = read.bound(fields.txtYMax, "txtYMax", true);
    if (!yHigh)
        return false;
    const double s0 = (*from)->value, s1 = (*to)->value;
    // Written as a negated "less than", so that a value that compares with nothing is refused as
    // well.
    if (!(s0 < s1))
        return plot.refuse(QString::fromUtf8(VariableMinNotBelowMax));
    // The difference of two finite ends can still overflow, and the frame's width and margins are
    // computed from it.
    if (!std::isfinite(s1 - s0))
        return plot.refuse(QString::fromUtf8(messages::ValueOutOfRange));
    // With a single end given there is nothing to compare yet; verticalOf settles that case once
    // the curve is known.
    if (*yLow && *yHigh && !((*yLow)->value < (*yHigh)->value))
        return plot.refuse(QString::fromUtf8(AxisMinNotBelowMax));

    // Shared with the curve's record, which evaluates it after the press.
    const auto shared = std::make_shared<const Expression>(std::move(*first));
    // first has been moved from and must not be read again; the formula is reached through f from
    // here on.
    const Expression& f = *shared;
    const Expression* g = second ? &*second : nullptr;
    const FuncForm form = fields.form;
    // The sampler calls back into f and g, which are declared before it and so outlive it. Its
    // last argument is the cost of a point: a text of 300 characters costs 1 + 300 / 128 = 3
    // units.
    CurveSampler sampler(
        [&f, g, form](const std::vector<double>& s, std::vector<double>& x, std::vector<double>& y) {
            // x and y must arrive with room for n values, since evaluate writes through data() and
            // the polar loop by index, neither of them resizing.
            const std::size_t n = s.size();
            switch (form) {
            case FuncForm::Graph:
                x = s;
                f.evaluate(s.data(), y.data(), n);
                return;
            case FuncForm::Inverse:
                y = s;
                f.evaluate(s.data(), x.data(), n);
                return;
            case FuncForm::Parametric:
                f.evaluate(s.data(), x.data(), n);
                g->evaluate(s.data(), y.data(), n);
                return;
            case FuncForm::Polar:
                break;
            }
            // A negative radius needs no case of its own: r = 2cos θ at θ = π gives r = -2, and -2
            // · cos π puts the point at x = 2.
            std::vector<double> r(n);
            f.evaluate(s.data(), r.data(), n);
            for (std::size_t i = 0; i < n; ++i) {
                x[i] = r[i] * std::cos(s[i]);
                y[i] = r[i] * std::sin(s[i]);
            }
        },
        s0, s1, plot.budget(), 1 + static_cast<std::uint64_t>(fields.txtExpr.size() / CharactersPerUnit));
    // A stopped sampler may have left the curve incomplete, so nothing is fitted or drawn from it.
    // The budget itself is optional.
    if (plot.budget() && plot.budget()->stopped())
        return false;

    // Undefined samples are left out, so that gaps in the curve do not disturb the fitted range.
    std::vector<double> xs, ys;
    for (const CurveSample& sample : sampler.samples()) {
        if (sample.defined()) {
            xs.push_back(sample.x);
            ys.push_back(sample.y);
        }
    }
    // Stands in when the samples give no range to fit, as when the formula has no value anywhere
    // sampled; with the margin the frame then runs from -1.1 to 1.1.
    const Span unit{-1, 1};
    Span horizontal, vertical;
    switch (form) {
    case FuncForm::Graph:
        // The variable's axis shows the typed range plus its margin, so 0 to 10 becomes -0.5 to
        // 10.5; the other axis is fitted to the values.
        horizontal = withMargin({s0, s1});
        vertical = verticalOf(*yLow, *yHigh, fitted(ys, unit));
        break;
    case FuncForm::Inverse:
        horizontal = fitted(xs, unit);
        vertical = verticalOf(*yLow, *yHigh, withMargin({s0, s1}));
        break;
    case FuncForm::Parametric:
    case FuncForm::Polar:
        horizontal = fitted(xs, unit);
        vertical = verticalOf(*yLow, *yHigh, fitted(ys, unit));
        // Equal lengths would move an end the user typed, so they are applied just when both
        // vertical fields were blank.
        if (!*yLow && !*yHigh)
            squared(horizontal, vertical);
        break;
    }
    // Works on a copy, so that a frame refused below leaves the plot's own state alone.
    PlotState framed = plot.state();
    framed.FrameLeft = horizontal.low;
    framed.FrameRight = horizontal.high;
    framed.FrameBottom = vertical.low;
    framed.FrameTop = vertical.high;
    // Has to pass before the comparison below, which dereferences the toSingle results without a
    // check of its own.
    if (!plot.valuesFit({framed.FrameLeft, framed.FrameRight, framed.FrameBottom, framed.FrameTop}))
        return false;
    // A frame that single precision cannot tell apart from a line.
    if (!(*toSingle(framed.FrameLeft) < *toSingle(framed.FrameRight)) ||
        !(*toSingle(framed.FrameBottom) < *toSingle(framed.FrameTop)))
        return plot.refuse(QString::fromUtf8(messages::BadData));
    // The first lasting change of the press; the refusals that show a message are behind it.
    plot.state() = framed;

    plot.prepareCanvas();
    plot.drawAxes(std::min(horizontal.high - horizontal.low, vertical.high - vertical.low) / 30);
    Formula formula;
    static const char* const leftSides[] = {"y = ", "x = ", "x = ", "r = "};
    formula.add(QString::fromUtf8(leftSides[int(form)])).add(f.formula());
    if (g)
        formula.add(QStringLiteral("，y = ")).add(g->formula());
    Canvas& canvas = context.canvas;
    // The map is linear on each axis, so the images of (0, 0) and (1, 1) determine it. If they
    // fall at (100, 200) and (120, 180), the scales are 20 and -20, and (2, 3) lands at (140,
    // 140).
    const QPointF origin = canvas.imageAt({0, 0});
    const QPointF unitPoint = canvas.imageAt({1, 1});
    const PixelMap map{unitPoint.x() - origin.x(), origin.x(), unitPoint.y() - origin.y(), origin.y()};
    const QRectF image(QPointF(0, 0), QSizeF(canvas.Image().size()));
    // Segments reach the canvas cut to a box around its view, so that both ends fit.
    WorldFrame box = canvas.view();
    const double w = std::fabs(box.right - box.left), h = std::fabs(box.top - box.bottom);
    // One view's width or height is added on each side, so a view from 0 to 10 gives a box from
    // -10 to 20. min and max keep the box upright even if the view's ends are swapped, as
    // clipped() requires.
    box = {std::min(box.left, box.right) - w, std::max(box.left, box.right) + w,
           std::min(box.bottom, box.top) - h, std::max(box.bottom, box.top) + h};
    const std::vector<std::vector<QPointF>> chains = sampler.trace(map, image);
    // The canvas is prepared by now, but a stopped replay is not shown.
    if (WorkBudget* budget = plot.budget()) {
        // Counts points, one more than the segments of each chain.
        std::size_t segments = 0;
        for (const std::vector<QPointF>& chain : chains)
            segments += chain.size();
        if (!budget->spend(segments))
            return false;
    }
    GraphDescription description{QString::fromUtf8(funcDialog().caption), formula,
                                 GraphRange{QString::fromUtf8(terms.shown), (*from)->shown, (*to)->shown}};
    // Parametric and polar curves have no level to meet others by, nor points of their own.
    if (form == FuncForm::Graph) {
        // The record shares ownership of the formula, so it can still evaluate it after this
        // function returns. The chains must not be empty, since their first and last points become
        // the ends of the pieces.
        description.math = functionOfXMath(shared, s0, s1, chains);
        // A trigonometric formula's x is an angle: its axis, trace and points in π.
        description.xInRadians = description.math->xStyle == ExactStyle::Angle;
    }
    else if (form == FuncForm::Inverse)
        description.math = functionOfYMath(shared, s0, s1, chains);
    // Comes before the segments, so that they belong to this curve; description is moved from
    // here.
    plot.beginCurve(std::move(description));
    // Chains are drawn one by one and never joined, which keeps a line from being drawn across a
    // pole or a gap. A chain of a single point draws nothing, and a segment that misses the box is
    // skipped.
    for (const std::vector<QPointF>& chain : chains) {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            if (const auto part = clipped(chain[i - 1], chain[i], box))
                plot.segment(part->first.x(), part->first.y(), part->second.x(), part->second.y(), TraceBlack);
        }
    }
    return true;
}

} // namespace quillon
