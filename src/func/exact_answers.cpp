/*
 * Answers questions about one typed formula: where it turns, where its domain ends and how a point
 * is written. The constructor reads the formula once through the exact module, and each public
 * method copes without that reading. Places are found in doubles, by bisection or golden sections;
 * point then has the module, if present, confirm a simple form before writing it as exact.
 */
#include "func/exact_answers.h"

#include "core/modules/program_module.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace quillon {
namespace {

constexpr double Golden = 0.6180339887498949; // (√5 − 1)/2

// The exact module's reading, loaded on the first typed formula; null without it.
std::shared_ptr<const ExactFunction> exactFunctionOf(const Expression& f)
{
    static QString unloaded;
    static const ExactEngine* const engine = moduleEngine<const ExactEngine>(
        QStringLiteral("quillon-exact"), QStringLiteral("精确计算"), "quillonExactEngine", &unloaded);
    if (!engine)
        return nullptr;
    return engine->read(f.source(), f.variable().toStdString(), f.constants());
}

bool isTrigonometric(const Expression& f)
{
    // The word boundary keeps asin( from counting as sin(, and the parenthesis keeps sinh( out.
    static const QRegularExpression trigonometric(QStringLiteral("\\b(sin|cos|tan|cot)\\("));
    return QString::fromStdString(f.source()).contains(trigonometric);
}

// Where direction·f is highest in a..b, by golden sections: for a formula without an
// exact derivative. Values near a turn differ by less than rounding within about 1e−8 of
// it, so a round number there (x = 1, x = 0.5) that is as high is taken for the turn.
double highestBetween(const Expression& f, double direction, double a, double b)
{
    // NaN becomes −∞ so that the search moves away from places without a value.
    const auto g = [&f, direction](double x) {
        const double v = direction * f(x);
        return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
    };
    const double low = a, high = b;
    double c = b - Golden * (b - a), d = a + Golden * (b - a);
    double gc = g(c), gd = g(d);
    for (int i = 0; i < 100 && c < d; ++i) {
        if (gc >= gd) {
            // The old c serves as the new d, so each round costs one evaluation: from 0..1 with c
            // = 0.382 and d = 0.618, b becomes 0.618, d 0.382 and c 0.236.
            b = d;
            d = c;
            gd = gc;
            c = b - Golden * (b - a);
            gc = g(c);
        } else {
            a = c;
            c = d;
            gc = gd;
            d = a + Golden * (b - a);
            gd = g(d);
        }
    }
    const double best = gc >= gd ? c : d;
    if (!(std::fabs(best) < 1e6))
        return best;
    const double round = std::round(best * 1e6) / 1e6;
    return round >= low && round <= high && g(round) >= g(best) ? round : best;
}

QString inPoint(const QString& x, const QString& y)
{
    return QLatin1Char('(') + x + QStringLiteral(", ") + y + QLatin1Char(')');
}

} // namespace

// exact_ and style_ are built from *f_, so f_ must stay declared before them, and f must not be
// null.
TypedAnswers::TypedAnswers(std::shared_ptr<const Expression> f)
    : f_(std::move(f)), exact_(exactFunctionOf(*f_)),
      style_(isTrigonometric(*f_) ? ExactStyle::Angle : ExactStyle::Plain)
{
}

double TypedAnswers::turnBetween(double a, double b, double direction) const
{
    if (!exact_)
        return highestBetween(*f_, direction, a, b);
    // Bisection on the sign of the exact derivative: + before a maximum, − after it.
    double sa = direction * exact_->slope(a);
    const double sb = direction * exact_->slope(b);
    // The negation also sends NaN slopes, and ends whose slope is 0, to the search on f.
    if (!(sa > 0 && sb < 0))
        return highestBetween(*f_, direction, a, b);
    for (int i = 0; i < 200; ++i) {
        const double mid = a + (b - a) / 2;
        if (mid <= a || mid >= b)
            break;
        const double sm = direction * exact_->slope(mid);
        if (std::isnan(sm))
            return mid; // a corner such as |x|'s
        if (sm == 0)
            return flatTurn(a, b, mid); // x^1000 near 0: the slope is below the least double
        if (sm > 0) {
            a = mid;
            sa = sm;
        } else {
            b = mid;
        }
    }
    const double fa = direction * (*f_)(a), fb = direction * (*f_)(b);
    return fb > fa ? b : a;
}

// For the minimum of x^1000 on −0.9..0.7 the first mid is −0.1, where the slope underflows to 0;
// since 0 lies in the bracket and turnsAt confirms it, 0 is returned. Unconfirmed, mid stands.
// Requires exact_.
double TypedAnswers::flatTurn(double a, double b, double mid) const
{
    // Where the slope cannot tell, the simplest places of the stretch are tried exactly.
    for (const double candidate : {0.0, std::round(mid)}) {
        if (candidate >= a && candidate <= b && exact_->turnsAt(ExactForm{static_cast<long long>(candidate)}))
            return candidate;
    }
    return mid;
}

double TypedAnswers::domainEdge(double a, double b) const
{
    const bool definedAtA = !std::isnan((*f_)(a));
    // a keeps the state it started in and b the other, so the edge stays between them in either
    // order. For √(x − 2) with a = 1 and b = 4, mid 2.5 moves b, then 1.75 moves a.
    for (int i = 0; i < 200; ++i) {
        const double mid = a + (b - a) / 2;
        if (mid <= std::min(a, b) || mid >= std::max(a, b))
            break;
        (!std::isnan((*f_)(mid)) == definedAtA ? a : b) = mid;
    }
    return definedAtA ? a : b;
}

TypedAnswers::Answer TypedAnswers::point(KeyKind kind, double x, Check check) const
{
    // f at a rounded zero leaves a residue, as sin(π) gives about 1.2e−16, so a zero's y is set
    // rather than computed.
    const double y = check == Check::Zero ? 0 : (*f_)(x);
    if (!exact_)
        return {{kind, snapped(x, style_), snapped(y), exactPoint(x, y, style_)}, isExact(x, style_)};
    const std::optional<ExactForm> xForm = exactFormOf(x, style_);
    std::optional<double> exactY;
    bool verified = false;
    if (xForm) {
        exactY = exact_->valueAt(*xForm);
        switch (check) {
        case Check::Turn:
            // turnsAt also accepts a missing slope, so a value is required too, which rules out
            // poles.
            verified = exactY && exact_->turnsAt(*xForm);
            break;
        case Check::Zero:
            verified = exact_->valueIs(*xForm, ExactForm{});
            break;
        case Check::Value:
            verified = exactY.has_value();
            break;
        }
    }
    if (!verified)
        return {{kind, x, y, inPoint(approximately(x), check == Check::Zero ? QStringLiteral("0") : approximately(y))},
                false};
    double yValue = check == Check::Zero ? 0 : *exactY;
    QString yText = approximately(yValue);
    // The form of y is verified separately: a point may pair an exact x with an approximate y and
    // still count as verified.
    if (const std::optional<ExactForm> yForm = exactFormOf(yValue, ExactStyle::Plain);
        yForm && exact_->valueIs(*xForm, *yForm)) {
        yValue = yForm->value();
        yText = writtenForm(*yForm);
    }
    return {{kind, xForm->value(), yValue, inPoint(writtenForm(*xForm), yText)}, true};
}

std::vector<double> TypedAnswers::valuesAt(double x) const
{
    if (exact_) {
        // An exact x leaves the last word to the module: tan at the double nearest π/2 is about
        // 1.6e16, finite, yet no value is returned.
        if (const std::optional<ExactForm> form = exactFormOf(x, style_)) {
            const std::optional<double> y = exact_->valueAt(*form);
            return y ? std::vector<double>{*y} : std::vector<double>{};
        }
    }
    const double y = (*f_)(x);
    return std::isfinite(y) ? std::vector<double>{y} : std::vector<double>{};
}

} // namespace quillon
