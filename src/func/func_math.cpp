#include "func/func_math.h"

#include "core/math/curve_meeting.h"
#include "core/math/extremes.h"
#include "func/exact_answers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

// More of one kind than this (sin(1/x) near 0): the list would say nothing, and finding
// them all would take long; the kind is left out and a fact says so.
constexpr std::size_t MostOfAKind = 50;

// A stretch between two traced points: where the curve crosses zero, or where its slope
// turns (direction +1 at a maximum, −1 at a minimum).
struct Bracket {
    double a;
    double b;
    double signal; // f(a) for a crossing, the direction for a turn
};

QString tooMany(const char* kind)
{
    return QString::fromUtf8(kind) + QStringLiteral("多于 %1 个，未列出").arg(MostOfAKind);
}

// Zeros found more than once (a crossing beside a sampled zero, the turn of sin x + 1)
// are one: the one whose exact form is verified, else the first.
std::vector<TypedAnswers::Answer> oneOfEach(const std::vector<TypedAnswers::Answer>& zeros)
{
    std::vector<TypedAnswers::Answer> kept;
    for (const TypedAnswers::Answer& zero : zeros) {
        const double x = zero.point.x;
        const auto same = std::find_if(kept.begin(), kept.end(), [x](const TypedAnswers::Answer& other) {
            return std::fabs(other.point.x - x) <= 1e-6 * std::max(1.0, std::fabs(x));
        });
        if (same == kept.end())
            kept.push_back(zero);
        else if (zero.verified && !same->verified)
            *same = zero;
    }
    return kept;
}

} // namespace

std::shared_ptr<const GraphMath> functionOfXMath(std::shared_ptr<const Expression> f, double from, double to,
                                                 const std::vector<std::vector<QPointF>>& chains)
{
    auto math = std::make_shared<GraphMath>();
    GraphMath& m = *math;
    const auto answers = std::make_shared<const TypedAnswers>(f);
    const TypedAnswers& e = *answers;
    using Check = TypedAnswers::Check;
    const std::function<double(double)> value = [f](double x) { return (*f)(x); };
    m.setFunctionOfX(value, from, to);
    m.branches.push_back({f->source(), from, to, f->constants()});
    m.xStyle = e.xStyle();
    m.valuesAt = [answers](double x) { return answers->valuesAt(x); };
    const auto pointAt = [f](double x) { return QPointF(x, (*f)(x)); };

    // The stretches are gathered first and refined only when few, so that the work stays
    // bounded whatever the formula.
    double scale = 1;
    SeenValues seen;
    std::vector<Bracket> crossings, turns;
    std::vector<double> zeroCandidates, ends, edges;
    for (const double end : {from, to}) {
        if (std::isfinite(e(end)))
            ends.push_back(end);
    }
    for (std::size_t c = 0; c < chains.size(); ++c) {
        const std::vector<QPointF>& chain = chains[c];
        m.pieces.push_back({chain.front().x(), chain.back().x(), pointAt});
        // Where the formula has a value on one side only (√x at 0), the domain ends.
        const double before = c > 0 ? chains[c - 1].back().x() : from;
        const double after = c + 1 < chains.size() ? chains[c + 1].front().x() : to;
        if (e.exact() && before < chain.front().x() && std::isnan(e(before)))
            edges.push_back(e.domainEdge(before, chain.front().x()));
        if (e.exact() && chain.back().x() < after && std::isnan(e(after)))
            edges.push_back(e.domainEdge(chain.back().x(), after));
        int lastSign = 0;
        std::size_t lastStart = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const double y = chain[i].y();
            scale = std::max(scale, std::fabs(y));
            seen.low = std::min(seen.low, y);
            seen.high = std::max(seen.high, y);
            const bool alone = (i == 0 || chain[i - 1].y() != 0) && (i + 1 == chain.size() || chain[i + 1].y() != 0);
            if (y == 0 && alone)
                zeroCandidates.push_back(chain[i].x());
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
    // An edge counts where the formula has a value at its exact place (√x at 0), not where
    // it runs off towards a pole (ln x at 0).
    for (double edge : edges) {
        const TypedAnswers::Answer answer = e.point(KeyKind::Maximum, edge, Check::Value);
        if (answer.verified)
            ends.push_back(answer.point.x);
    }
    const auto tiny = [scale](double y) { return std::fabs(y) <= 1e-12 * scale; };

    const bool zerosListed = crossings.size() + zeroCandidates.size() <= MostOfAKind;
    if (zerosListed) {
        for (const Bracket& c : crossings) {
            const double x = signChangeBetween(value, c.a, c.b, c.signal);
            if (std::fabs(e(x)) <= 1e-9 * scale) // not a jump across zero
                zeroCandidates.push_back(x);
        }
        // At an end, zero to rounding (sin 2π) and, with the exact module, verified.
        for (double end : ends) {
            const bool zero = std::fabs(e(end)) <= 1e-12 * std::max(1.0, std::fabs(end));
            if (zero && (!e.exact() || e.point(KeyKind::Zero, end, Check::Zero).verified))
                zeroCandidates.push_back(end);
        }
    } else {
        zeroCandidates.clear();
        m.facts << tooMany("零点");
    }
    const bool turnsListed = turns.size() <= MostOfAKind;
    if (turnsListed) {
        for (const Bracket& t : turns) {
            const double x = e.turnBetween(t.a, t.b, t.signal);
            const double y = e(x);
            if (!std::isfinite(y))
                continue;
            m.points.push_back(
                e.point(t.signal > 0 ? KeyKind::LocalMaximum : KeyKind::LocalMinimum, x, Check::Turn).point);
            if (zerosListed && tiny(y)) // a zero the curve touches
                zeroCandidates.push_back(x);
        }
    } else {
        m.facts << tooMany("极值点");
    }
    std::vector<TypedAnswers::Answer> zeros;
    for (double x : zeroCandidates)
        zeros.push_back(e.point(KeyKind::Zero, x, Check::Zero));
    for (const TypedAnswers::Answer& zero : oneOfEach(zeros))
        m.points.push_back(zero.point);
    if (turnsListed) {
        std::vector<KeyPoint> endPoints;
        for (double end : ends)
            endPoints.push_back(e.point(KeyKind::Maximum, end, Check::Value).point);
        nameGreatestAndLeast(m, endPoints, seen);
    }
    if (from <= 0 && 0 <= to && std::isfinite(e(0)))
        m.points.push_back(e.point(KeyKind::YIntercept, 0, Check::Value).point);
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
