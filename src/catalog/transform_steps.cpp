/*
 * Explains a sine or cosine press as a chain of graph transformations leading from sin x or cos x
 * to the pressed curve. The press is first reduced to a Shape, either from the angle dialog's
 * fields or by matching a typed formula and checking the match numerically. transformSteps then
 * changes one constant of a running Wave at a time, in the order asked for, and stepOf turns each
 * state into a formula, a sentence, five key points and a press that can be plotted. A press that
 * fits neither form, or whose constants are unusable, gives an empty list.
 */
#include "catalog/transform_steps.h"

#include "catalog/plot_catalog.h"
#include "core/math/exact_text.h"
#include "core/plot/field_reading.h"
#include "func/expression.h"
#include "func/formula_parameters.h"
#include "func/func_forms.h"
#include "func/typed_tokens.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace quillon {
namespace {

// π to the last bit, as the exact writer takes it (the plots' own Pi stops short).
constexpr double TruePi = 3.141592653589793;

// y = A f(Wx + Fi) + K, f the sine or the cosine, Fi in radians.
struct Wave {
    // The defaults describe the plain sin x or cos x, which transformSteps relies on for its first
    // step and for its running wave.
    double A = 1;
    double W = 1;
    double Fi = 0;
    double K = 0;
};

struct Shape {
    bool cosine = false;
    Wave wave;
};

QString textOf(const Press& press, const char* field)
{
    const auto given = press.texts.find(QString::fromLatin1(field));
    if (given != press.texts.end())
        return given->second;
    // The plot must be in the catalog, as the lookup is not tested; both callers compare the
    // plot's name before they ask for a text.
    return findPlot(press.plot)->dialog->defaultText(field);
}

// A sine's or cosine's press: its fields as the plot reads them.
std::optional<Shape> angleShape(const Press& press)
{
    const bool sine = press.plot == QLatin1String("frmSin");
    if (!sine && press.plot != QLatin1String("frmCos"))
        return std::nullopt;
    // The phase field is in degrees and is converted here, so 60 becomes π/3. K is 0 because these
    // dialogs' shapes carry no vertical shift.
    Shape shape{!sine, {readField(textOf(press, "txtA"), false).value, readField(textOf(press, "txtW"), false).value,
                        readField(textOf(press, "txtFi"), true).value * TruePi / 180, 0}};
    return shape;
}

// One part of a typed a sin(bx + c) + k: empty (the part's default), a sign, a parameter's
// letter with its sign, or a formula of numbers.
std::optional<double> partValue(QString part, double otherwise, const FormulaParameters& parameters)
{
    part = part.trimmed();
    // A trailing multiplication sign belongs to the notation, not the value: the "2*" of 2*sin x
    // reads as 2.
    if (part.endsWith(QLatin1Char('*')))
        part.chop(1);
    part = part.trimmed();
    double sign = 1;
    if (part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-'))) {
        sign = part.startsWith(QLatin1Char('-')) ? -1 : 1;
        part = part.mid(1).trimmed();
        // A lone sign means one times that sign, so the "-" of -sin x gives -1.
        if (part.isEmpty())
            return sign;
    }
    if (part.isEmpty())
        return otherwise;
    if (parameterLetters().contains(part)) {
        const auto given = parameters.given.find(part);
        // A parameter without a given value counts as 1.
        return sign * (given != parameters.given.end() ? given->second.value : 1);
    }
    const FieldReading reading = readField(part, false);
    // Text that reads only in part is refused, which makes typedShape give up on the whole
    // formula.
    if (!reading.whole)
        return std::nullopt;
    return sign * reading.value;
}

// A typed y = a sin(bx + c) + k, checked against its formula as the plot reads it.
std::optional<Shape> typedShape(const Press& press)
{
    if (press.plot != QLatin1String("frmFunc") || formOf(press.option) != FuncForm::Graph)
        return std::nullopt;
    std::map<QString, QString> texts;
    for (const auto& [key, text] : press.texts) {
        if (const QString letter = parameterOfKey(key); !letter.isEmpty())
            texts[letter] = text;
    }
    const auto read = readParameters(texts);
    if (!std::holds_alternative<FormulaParameters>(read))
        return std::nullopt;
    const FormulaParameters& parameters = std::get<FormulaParameters>(read);
    const QString text = withoutLeftSide(textOf(press, "txtExpr"), QStringLiteral("y"), QStringLiteral("x"));
    QString plain;
    // The pattern runs on this plain spelling, while the compiler further down receives the text
    // before the replacement.
    for (const QChar c : text)
        plain += plainCharacter(c);
    // sin(bx + c), or sin bx without the parentheses.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*([^()]*?)\s*(sin|cos)\s*(?|\(\s*([^()]*?)\s*x\s*([+-][^()]*)?\)|\s*([^()+\-]*?)\s*x())\s*([+-][^()]*)?$)"));
    // For 2sin(3x + 1) - 4 the captures are "2", "sin", "3", "+ 1" and "- 4". The branch reset (?|
    // gives both spellings the same group numbers, and the empty group after the second x keeps
    // the phase at 4 and the vertical shift at 5.
    const QRegularExpressionMatch match = pattern.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    // Missing factors default to 1 and missing added terms to 0, so plain sin x comes out as 1, 1,
    // 0, 0.
    const auto A = partValue(match.captured(1), 1, parameters);
    const auto W = partValue(match.captured(3), 1, parameters);
    const auto Fi = partValue(match.captured(4), 0, parameters);
    const auto K = partValue(match.captured(5), 0, parameters);
    if (!A || !W || !Fi || !K)
        return std::nullopt;
    const Shape shape{match.captured(2) == QLatin1String("cos"), {*A, *W, *Fi, *K}};
    // What the pattern took for the parts must be what the formula says (asin is arcsin).
    const auto formula = Expression::compile(text, {QStringLiteral("x")}, 0, &parameters);
    if (!std::holds_alternative<Expression>(formula))
        return std::nullopt;
    // The formula and the wave are compared at four scattered points, which exposes a text the
    // pattern split differently from the compiler.
    for (const double x : {-1.3, 0.0, 0.7, 2.9}) {
        const double angle = shape.wave.W * x + shape.wave.Fi;
        const double expected = shape.wave.A * (shape.cosine ? std::cos(angle) : std::sin(angle)) + shape.wave.K;
        // The tolerance is relative for values above 1 and absolute below. The test is written as
        // a negated "within" so that a NaN from the formula, for which every comparison is false,
        // is refused as well.
        if (!(std::fabs(std::get<Expression>(formula)(x) - expected) <= 1e-9 * std::max(1.0, std::fabs(expected))))
            return std::nullopt;
    }
    return shape;
}

// A value as a formula or a field takes it: exact where it is, else to 15 digits.
QString written(double value, ExactStyle style)
{
    return isExact(value, style) ? exactNumber(value, style) : QString::number(value, 'g', 15);
}

// A coefficient before a name: 2, (1/2), (1 + √3).
QString factor(double value)
{
    const QString text = written(value, ExactStyle::Plain);
    // Fractions and sums get parentheses so that the whole value multiplies what follows: one half
    // gives (1/2)x, while 2 gives 2x.
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char(' ')) ? QStringLiteral("(%1)").arg(text) : text;
}

// " + π/3", " − 1"; empty for 0.
QString added(double value, ExactStyle style)
{
    if (value == 0)
        return {};
    // The sign goes into the operator and the size is written separately, so -1 becomes " − 1" and
    // not " + −1".
    return (value < 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ")) + written(std::fabs(value), style);
}

QString rightSide(bool cosine, const Wave& w)
{
    // An amplitude of 1 is left out and -1 leaves just the minus sign.
    const QString amplitude = w.A == 1 ? QString() : w.A == -1 ? QStringLiteral("\u2212") : factor(w.A);
    const QString name = cosine ? QStringLiteral("cos") : QStringLiteral("sin");
    const QString inner = (w.W == 1 ? QString() : factor(w.W)) + QLatin1Char('x') + added(w.Fi, ExactStyle::Angle);
    // A = 2, W = 3, Fi = π/2 and K = -1 give 2sin(3x + π/2) − 1; an inner part of just x is
    // written without parentheses.
    const QString call = inner == QLatin1String("x") ? name + QStringLiteral(" x") : QStringLiteral("%1(%2)").arg(name, inner);
    return amplitude + call + added(w.K, ExactStyle::Plain);
}

std::vector<FivePoint> fivePoints(bool cosine, const Wave& w)
{
    static const double sines[] = {0, 1, 0, -1, 0};
    static const double cosines[] = {1, 0, -1, 0, 1};
    std::vector<FivePoint> points;
    for (int i = 0; i < 5; ++i) {
        // Solves Wx + Fi = i·π/2 for x. With W = 2 and Fi = π/3 the points run from -π/6 to 5π/6,
        // one full period. W must not be zero, and being positive it keeps the points in rising
        // order.
        const double x = snapped((i * TruePi / 2 - w.Fi) / w.W, ExactStyle::Angle);
        const double y = w.K + w.A * (cosine ? cosines[i] : sines[i]);
        points.push_back({x, y, exactPoint(x, y, ExactStyle::Angle)});
    }
    return points;
}

TransformStep stepOf(bool cosine, const Wave& w, QString change)
{
    TransformStep step;
    const QString right = rightSide(cosine, w);
    step.formula = QStringLiteral("y = ") + right;
    step.change = std::move(change);
    step.points = fivePoints(cosine, w);
    step.press.plot = QStringLiteral("frmFunc");
    // The same text is shown and put into the formula field, so rightSide must write only what the
    // formula reader accepts. The first and last points serve as the plot's limits, which relies
    // on their rising order.
    step.press.texts = {{QStringLiteral("txtExpr"), right},
                        {QStringLiteral("txtXMin"), written(step.points.front().x, ExactStyle::Angle)},
                        {QStringLiteral("txtXMax"), written(step.points.back().x, ExactStyle::Angle)}};
    return step;
}

// The changes are read, not typed: a value not exact to four digits after "≈".
QString shifted(double by)
{
    // A positive amount inside the function moves the graph left: sin(x + π/3) lies π/3 to the
    // left of sin x.
    return QStringLiteral("向%1平移 %2 个单位")
        .arg(by > 0 ? QStringLiteral("左") : QStringLiteral("右"), exactNumber(std::fabs(by), ExactStyle::Angle));
}

QString stretched(const char* axis, const char* other, double times)
{
    // A negative factor also flips the graph, so it gets the neutral "becomes" wording. Only the
    // vertical factor can be negative, since W is positive.
    const QString how = times < 0 ? QStringLiteral("变为") : std::fabs(times) > 1 ? QStringLiteral("伸长到") : QStringLiteral("缩短到");
    return QStringLiteral("各点的%1坐标%2原来的 %3 倍（%4坐标不变）")
        .arg(QString::fromUtf8(axis), how, exactNumber(times), QString::fromUtf8(other));
}

} // namespace

std::vector<TransformStep> transformSteps(const Press& press, StepOrder order)
{
    std::optional<Shape> shape = angleShape(press);
    if (!shape)
        shape = typedShape(press);
    if (!shape)
        return {};
    const Wave goal = shape->wave;
    const bool cosine = shape->cosine;
    const bool finite = std::isfinite(goal.A) && std::isfinite(goal.W) && std::isfinite(goal.Fi) && std::isfinite(goal.K);
    // The test is written as not greater than zero, so it turns away both zero and negative W. An
    // amplitude of 0 is a flat line, which no chain of stretches and shifts describes.
    if (!finite || !(goal.W > 0) || goal.A == 0)
        return {};
    // The first step is the untransformed curve, with an empty change text.
    std::vector<TransformStep> steps{stepOf(cosine, {}, {})};
    Wave w;
    // The lambda holds w by reference, so each branch must update w before calling next; earlier
    // changes stay in w and accumulate.
    const auto next = [&](QString change) { steps.push_back(stepOf(cosine, w, std::move(change))); };
    if (order == StepOrder::ShiftFirst) {
        // A constant that already has its starting value adds no step.
        if (goal.Fi != 0) {
            w.Fi = goal.Fi;
            next(shifted(goal.Fi));
        }
        if (goal.W != 1) {
            w.W = goal.W;
            // The x coordinates scale by the reciprocal: W = 2 halves them.
            next(stretched("横", "纵", 1 / goal.W));
        }
    } else {
        if (goal.W != 1) {
            w.W = goal.W;
            next(stretched("横", "纵", 1 / goal.W));
        }
        if (goal.Fi != 0) {
            w.Fi = goal.Fi;
            // After the horizontal stretch the shift must be divided by W, as 2x + π/3 = 2(x +
            // π/6). For that curve this order moves left by π/6, where shifting first moves by
            // π/3.
            next(shifted(goal.Fi / goal.W));
        }
    }
    if (goal.A != 1) {
        w.A = goal.A;
        next(goal.A == -1 ? QStringLiteral("作关于 x 轴的对称图形") : stretched("纵", "横", goal.A));
    }
    // The vertical shift comes after the vertical stretch; the other way round, the stretch would
    // multiply K by A as well.
    if (goal.K != 0) {
        w.K = goal.K;
        next(QStringLiteral("向%1平移 %2 个单位")
                 .arg(goal.K > 0 ? QStringLiteral("上") : QStringLiteral("下"), exactNumber(std::fabs(goal.K))));
    }
    return steps;
}

} // namespace quillon
