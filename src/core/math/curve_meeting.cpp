/*
 * Finds where two curves meet by walking along one and watching the sign of the other's level
 * function. The first curve supplies points by its parameter and the second only a level and a
 * test of its drawn part, so the two arguments play different roles. Each candidate passes through
 * one filter before it becomes a key point.
 */
#include "core/math/curve_meeting.h"

#include <cmath>

namespace quillon {
namespace {

constexpr int SamplesPerPiece = 2000;
// More meetings than this along one pair: the curves run together, or wind beyond telling.
constexpr std::size_t MostMeetings = 200;

double levelAt(const GraphMath& curve, const QPointF& p)
{
    return curve.level(p.x(), p.y());
}

// Neighbouring pieces can share an end, and a meeting there would otherwise be listed twice.
bool isNew(const std::vector<KeyPoint>& found, const QPointF& p)
{
    for (const KeyPoint& k : found) {
        if (std::fabs(k.x - p.x()) <= 1e-9 * std::max(1.0, std::fabs(p.x())) &&
            std::fabs(k.y - p.y()) <= 1e-9 * std::max(1.0, std::fabs(p.y())))
            return false;
    }
    return true;
}

} // namespace

double signChangeBetween(const std::function<double(double)>& g, double a, double b, double ga)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = a + (b - a) / 2;
        // Once a and b are adjacent doubles the middle falls on one of them and nothing is left to
        // halve. The min and max allow a to be the larger end.
        if (mid <= std::min(a, b) || mid >= std::max(a, b))
            break;
        const double gm = g(mid);
        if (gm == 0)
            return mid;
        // The half that still holds the change is kept, and ga moves with a so that the next
        // comparison uses the right sign.
        if ((gm < 0) == (ga < 0)) {
            a = mid;
            ga = gm;
        } else {
            b = mid;
        }
    }
    return a + (b - a) / 2;
}

std::vector<KeyPoint> curveMeetings(const GraphMath& own, const GraphMath& other)
{
    if (!other.level)
        return {};
    const ExactStyle xStyle =
        own.xStyle == ExactStyle::Angle && other.xStyle == ExactStyle::Angle ? ExactStyle::Angle
                                                                              : ExactStyle::Plain;
    std::vector<KeyPoint> found;
    std::size_t touching = 0, samples = 0;
    const auto keep = [&](const QPointF& p) {
        const double residue = levelAt(other, p);
        const double scale = 1 + std::fabs(p.x()) + std::fabs(p.y());
        // Written as a negated comparison so that a residue that is not a number is turned away
        // too. At a pole the sign changes but the level is large, so this test drops it.
        if (!(std::fabs(residue) <= 1e-7 * scale) || !other.holds(p.x(), p.y()) ||
            !own.holds(p.x(), p.y()) || !isNew(found, p))
            return;
        found.push_back({KeyKind::Intersection, snapped(p.x(), xStyle), snapped(p.y()),
                         exactPoint(p.x(), p.y(), xStyle)});
    };
    for (const CurvePiece& piece : own.pieces) {
        const double step = (piece.to - piece.from) / SamplesPerPiece;
        double previousT = piece.from;
        double previous = levelAt(other, piece.at(previousT));
        for (int i = 0; i <= SamplesPerPiece; ++i) {
            const double t = i == SamplesPerPiece ? piece.to : piece.from + i * step;
            const QPointF p = piece.at(t);
            const double f = levelAt(other, p);
            // Samples are counted over all pieces together, so the test for coinciding curves
            // below weighs the whole curve.
            ++samples;
            if (std::fabs(f) < 1e-12 * (1 + std::fabs(p.x()) + std::fabs(p.y())))
                ++touching;
            if (f == 0) {
                // A sample exactly on the other curve is kept at once; the test on previous then
                // keeps the next step from searching from that same zero.
                keep(p);
            } else if (i > 0 && std::isfinite(f) && std::isfinite(previous) && previous != 0 &&
                       (f < 0) != (previous < 0)) {
                keep(piece.at(signChangeBetween([&](double s) { return levelAt(other, piece.at(s)); },
                                                 previousT, t, previous)));
            }
            previousT = t;
            previous = f;
        }
    }
    // The same curve drawn twice is zero all along the other.
    if (touching * 2 > samples || found.size() > MostMeetings)
        return {};
    return found;
}

} // namespace quillon
