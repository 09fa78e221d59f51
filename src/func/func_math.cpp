#include "func/func_math.h"

#include "core/math/curve_meeting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

// More of one kind than this (sin(1/x) near 0): the list would say nothing, and finding
// them all would take long; the kind is left out and a fact says so.
constexpr std::size_t MostOfAKind = 50;
constexpr double Golden = 0.6180339887498949; // (√5 − 1)/2

// Where direction·f is highest in a..b, by golden sections. Values near a turn differ by
// less than rounding within about 1e−8 of it, so a round number there (x = 1, x = 0.5)
// that is as high is taken for the turn itself.
double highestBetween(const Expression& f, double direction, double a, double b)
{
    const auto g = [&f, direction](double x) {
        const double v = direction * f(x);
        return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
    };
    const double low = a, high = b;
    double c = b - Golden * (b - a), d = a + Golden * (b - a);
    double gc = g(c), gd = g(d);
    for (int i = 0; i < 100 && c < d; ++i) {
        if (gc >= gd) {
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

// A stretch between two traced points: where the curve crosses zero, or where its slope
// turns (direction +1 at a maximum, −1 at a minimum).
struct Bracket {
    double a;
    double b;
    double signal; // f(a) for a crossing, the direction for a turn
};

void addUnlessNear(std::vector<double>& xs, double x)
{
    const bool near = std::any_of(xs.begin(), xs.end(), [x](double other) {
        return std::fabs(other - x) <= 1e-9 * std::max(1.0, std::fabs(x));
    });
    if (!near)
        xs.push_back(x);
}

QString tooMany(const char* kind)
{
    return QString::fromUtf8(kind) + QStringLiteral("多于 %1 个，未列出").arg(MostOfAKind);
}

} // namespace

std::shared_ptr<const GraphMath> functionOfXMath(std::shared_ptr<const Expression> f, double from, double to,
                                                 const std::vector<std::vector<QPointF>>& chains)
{
    auto math = std::make_shared<GraphMath>();
    GraphMath& m = *math;
    const std::function<double(double)> value = [f](double x) { return (*f)(x); };
    m.setFunctionOfX(value, from, to);
    const auto pointAt = [f](double x) { return QPointF(x, (*f)(x)); };

    // The stretches are gathered first and refined only when few, so that the work stays
    // bounded whatever the formula.
    double scale = 1;
    std::vector<Bracket> crossings, turns;
    std::vector<double> zeros;
    for (const std::vector<QPointF>& chain : chains) {
        m.pieces.push_back({chain.front().x(), chain.back().x(), pointAt});
        int lastSign = 0;
        std::size_t lastStart = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const double y = chain[i].y();
            scale = std::max(scale, std::fabs(y));
            const bool alone = (i == 0 || chain[i - 1].y() != 0) && (i + 1 == chain.size() || chain[i + 1].y() != 0);
            if (y == 0 && alone)
                zeros.push_back(chain[i].x());
            if (i + 1 == chain.size())
                break;
            const double next = chain[i + 1].y();
            if ((y < 0 && next > 0) || (y > 0 && next < 0))
                crossings.push_back({chain[i].x(), chain[i + 1].x(), y});
            if (next == y)
                continue;
            const int sign = next > y ? 1 : -1;
            if (lastSign != 0 && sign != lastSign)
                turns.push_back({chain[lastStart].x(), chain[i + 1].x(), double(lastSign)});
            lastSign = sign;
            lastStart = i;
        }
    }

    const Expression& e = *f;
    const bool zerosListed = crossings.size() + zeros.size() <= MostOfAKind;
    if (zerosListed) {
        for (const Bracket& c : crossings) {
            const double x = signChangeBetween(value, c.a, c.b, c.signal);
            if (std::fabs(e(x)) <= 1e-9 * scale) // not a jump across zero
                addUnlessNear(zeros, x);
        }
    } else {
        zeros.clear();
        m.facts << tooMany("零点");
    }
    if (turns.size() <= MostOfAKind) {
        for (const Bracket& t : turns) {
            const double x = highestBetween(e, t.signal, t.a, t.b);
            const double y = e(x);
            if (!std::isfinite(y))
                continue;
            m.addPoint(t.signal > 0 ? KeyKind::Maximum : KeyKind::Minimum, x, y);
            if (zerosListed && std::fabs(y) <= 1e-12 * scale) // a zero the curve touches
                addUnlessNear(zeros, x);
        }
    } else {
        m.facts << tooMany("极值点");
    }
    for (double x : zeros)
        m.addPoint(KeyKind::Zero, x, 0);
    if (from <= 0 && 0 <= to && std::isfinite(e(0)))
        m.addPoint(KeyKind::YIntercept, 0, e(0));
    return math;
}

std::shared_ptr<const GraphMath> functionOfYMath(std::shared_ptr<const Expression> f, double from, double to,
                                                 const std::vector<std::vector<QPointF>>& chains)
{
    auto math = std::make_shared<GraphMath>();
    GraphMath& m = *math;
    m.level = [f](double x, double y) { return x - (*f)(y); };
    m.valuesAt = [](double) { return std::vector<double>{}; };
    m.yFrom = from;
    m.yTo = to;
    const auto pointAt = [f](double y) { return QPointF((*f)(y), y); };
    for (const std::vector<QPointF>& chain : chains)
        m.pieces.push_back({chain.front().y(), chain.back().y(), pointAt});
    return math;
}

} // namespace quillon
