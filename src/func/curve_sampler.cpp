/*
 * Turns a parametric curve into chains of world points that look smooth at a given zoom. The
 * constructor evaluates an even grid, from which a frame can be fitted; trace then halves pieces
 * level by level, letting needsMore judge each new midpoint in pixels. A last pass joins the
 * pieces and breaks the chain at undefined points and jumps. Both stages ask affords before
 * evaluating.
 */
#include "func/curve_sampler.h"

#include "core/plot/robust_span.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr int MaxDepth = 30;          // halvings of the first spacing
constexpr double Tolerance = 0.3;     // pixels a midpoint may lie off its chord's middle
constexpr double JumpPixels = 2;      // a gap this wide at the finest spacing is a jump
constexpr double PixelLimit = 1e12;   // beyond this a point is simply far off the image
constexpr double ValueLimit = 1e30;   // values a frame may reach, well within single range

enum class Piece : char { Done, Active, Finest };

QPointF pixel(const PixelMap& map, const CurveSample& sample)
{
    const QPointF p = map(sample.x, sample.y);
    // Finite samples can still map to infinity, and infinity minus infinity is NaN; the clamp
    // keeps the later sums and differences finite.
    return {std::clamp(p.x(), -PixelLimit, PixelLimit), std::clamp(p.y(), -PixelLimit, PixelLimit)};
}

// The points must all lie past the same edge: with the top at 0, heights −5, −3 and −9 pass, but
// −5, −3 and 700 do not, as the curve may cross the image between them.
bool outsideOnOneSide(std::initializer_list<QPointF> points, const QRectF& image)
{
    constexpr double m = 1;
    const auto all = [&](auto beyond) { return std::all_of(points.begin(), points.end(), beyond); };
    return all([&](const QPointF& p) { return p.x() < image.left() - m; }) ||
           all([&](const QPointF& p) { return p.x() > image.right() + m; }) ||
           all([&](const QPointF& p) { return p.y() < image.top() - m; }) ||
           all([&](const QPointF& p) { return p.y() > image.bottom() + m; });
}

// Whether each half of a–b, split at m, needs another midpoint.
std::pair<bool, bool> needsMore(const CurveSample& a, const CurveSample& m, const CurveSample& b,
                                const PixelMap& map, const QRectF& image)
{
    const bool da = a.defined(), dm = m.defined(), db = b.defined();
    // With a defined and m and b not, the result is {true, false}: only the half holding the edge
    // is halved again.
    if (!da || !dm || !db)
        return {da != dm, dm != db}; // closing in on where the curve starts or stops
    const QPointF pa = pixel(map, a), pm = pixel(map, m), pb = pixel(map, b);
    if (outsideOnOneSide({pa, pm, pb}, image))
        return {false, false};
    // Measured to the chord's middle, so uneven speed along a straight line counts too: for ends
    // (0, 0) and (10, 0), a midpoint (5, 0.2) settles both halves, while (5, 0.4) or (6, 0) sends
    // both on.
    const QPointF off = pm - (pa + pb) / 2;
    const bool bent = std::hypot(off.x(), off.y()) > Tolerance;
    return {bent, bent};
}

} // namespace

bool CurveSample::defined() const
{
    return std::isfinite(x) && std::isfinite(y);
}

CurveSampler::CurveSampler(CurvePoints points, double from, double to, WorkBudget* budget,
                           std::uint64_t pointUnits)
    : points_(std::move(points)), from_(from), to_(to), budget_(budget), point_units_(pointUnits)
{
    samples_.resize(InitialSamples + 1);
    for (std::size_t i = 0; i <= InitialSamples; ++i)
        samples_[i].s = from + (to - from) * (double(i) / double(InitialSamples));
    // from + (to − from) can round to a neighbour of to, so the end is set exactly.
    samples_.back().s = to;
    if (affords(samples_.size() * point_units_))
        evaluate(samples_);
}

bool CurveSampler::affords(std::size_t units) const
{
    return !budget_ || budget_->spend(units);
}

void CurveSampler::evaluate(std::vector<CurveSample>& samples) const
{
    // x and y are passed sized and zeroed, so an entry the callback leaves alone reads as a
    // defined 0; undefined points must be written as NaN or infinity.
    std::vector<double> s(samples.size()), x(samples.size()), y(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        s[i] = samples[i].s;
    points_(s, x, y);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i].x = x[i];
        samples[i].y = y[i];
    }
}

std::vector<std::vector<QPointF>> CurveSampler::trace(const PixelMap& map, const QRectF& image)
{
    std::vector<CurveSample> points = samples_;
    // pieces[i] spans points[i] to points[i + 1], so each level must keep pieces one shorter than
    // points.
    std::vector<Piece> pieces(points.size() - 1, Piece::Active);
    bool exhausted = false;
    evaluated_ = points.size();
    for (int depth = 0; depth < MaxDepth; ++depth) {
        std::vector<CurveSample> middles;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i] != Piece::Active)
                continue;
            const double s = (points[i].s + points[i + 1].s) / 2;
            if (s == points[i].s || s == points[i + 1].s)
                pieces[i] = Piece::Finest; // as fine as doubles go
            else
                middles.push_back({s, 0, 0});
        }
        if (middles.empty())
            break;
        // A level is refined whole or not at all, so that no part of the curve is finer
        // than another only because it comes first.
        if (evaluated_ + middles.size() > MaxCurveSamples ||
            !affords(middles.size() * point_units_ + points.size())) {
            // If all pieces stay Active, the count runs 1025, 2049, 4097 and on to 32769; the next
            // level would reach 65537 and is refused. Pieces still Active then are merely
            // unfinished.
            exhausted = true;
            break;
        }
        evaluate(middles);
        evaluated_ += middles.size();

        std::vector<CurveSample> nextPoints;
        std::vector<Piece> nextPieces;
        nextPoints.reserve(points.size() + middles.size());
        nextPieces.reserve(pieces.size() + middles.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            nextPoints.push_back(points[i]);
            if (pieces[i] != Piece::Active) {
                nextPieces.push_back(pieces[i]);
                continue;
            }
            // middles holds one entry per Active piece in the same order, so k moves only here.
            const CurveSample& m = middles[k++];
            const auto [left, right] = needsMore(points[i], m, points[i + 1], map, image);
            nextPoints.push_back(m);
            nextPieces.push_back(left ? Piece::Active : Piece::Done);
            nextPieces.push_back(right ? Piece::Active : Piece::Done);
        }
        nextPoints.push_back(points.back());
        points = std::move(nextPoints);
        pieces = std::move(nextPieces);
    }

    std::vector<std::vector<QPointF>> chains;
    std::vector<QPointF> chain;
    const auto endChain = [&] {
        if (chain.size() >= 2)
            chains.push_back(std::move(chain));
        chain.clear();
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CurveSample& a = points[i];
        const CurveSample& b = points[i + 1];
        bool joined = a.defined() && b.defined();
        // A piece unsettled after all levels, or at the limit of doubles, is a jump if its ends
        // are over 2 pixels apart. After an early stop a wide Active piece proves nothing and is
        // drawn as a straight chord.
        if (joined && (pieces[i] == Piece::Finest || (pieces[i] == Piece::Active && !exhausted))) {
            const QPointF gap = pixel(map, b) - pixel(map, a);
            joined = std::hypot(gap.x(), gap.y()) <= JumpPixels;
        }
        if (!joined) {
            endChain();
            continue;
        }
        if (chain.empty())
            chain.push_back({a.x, a.y});
        chain.push_back({b.x, b.y});
    }
    endChain();
    return chains;
}

std::optional<std::pair<double, double>> fittedRange(std::vector<double> values)
{
    // The negated test also removes NaN, for which <= is false.
    values.erase(std::remove_if(values.begin(), values.end(),
                                [](double v) { return !(std::fabs(v) <= ValueLimit); }),
                 values.end());
    if (values.empty())
        return std::nullopt;
    return robustSpan(std::move(values));
}

} // namespace quillon
