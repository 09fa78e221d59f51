#pragma once

#include "core/plot/work_budget.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quillon {

// A point of a curve at parameter s; x or y NaN where the curve is not defined.
struct CurveSample {
    double s;
    double x;
    double y;
    bool defined() const;
};

// The curve's points at the parameters given, in bulk: x[i], y[i] at s[i].
using CurvePoints = std::function<void(const std::vector<double>& s, std::vector<double>& x,
                                       std::vector<double>& y)>;

// World to image pixels: px = ax·x + bx, py = ay·y + by.
struct PixelMap {
    double ax = 1, bx = 0, ay = 1, by = 0;
    QPointF operator()(double x, double y) const { return {ax * x + bx, ay * y + by}; }
};

// How much work one curve may take: no press may hang on a wild formula.
inline constexpr std::size_t InitialSamples = 1024;
inline constexpr std::size_t MaxCurveSamples = 40'000;

// The points of a curve traced over [from, to], first evenly spaced, then, once the
// frame is known, refined where the curve bends or runs steeply until each piece is
// straight to a fraction of a pixel. Where a piece still jumps across pixels at the
// finest spacing (a pole, a jump) it is broken, as it is where the curve is undefined.
// Each point evaluated is spent from the budget, if any, at pointUnits, and each point
// gone through in a refinement at one unit: once it says stop, no more are evaluated and
// the budget tells the press to stop.
class CurveSampler {
public:
    CurveSampler(CurvePoints points, double from, double to, WorkBudget* budget = nullptr,
                 std::uint64_t pointUnits = 1);

    // The evenly spaced points, for fitting a frame.
    const std::vector<CurveSample>& samples() const { return samples_; }

    // Refines the samples for a view of `image` pixels and returns the pieces to draw,
    // each a chain of world points.
    std::vector<std::vector<QPointF>> trace(const PixelMap& map, const QRectF& image);

private:
    // Whether the work may be done, as the budget says.
    bool affords(std::size_t units) const;
    void evaluate(std::vector<CurveSample>& samples) const;

    CurvePoints points_;
    double from_, to_;
    WorkBudget* budget_;
    std::uint64_t point_units_;
    std::vector<CurveSample> samples_;
    std::size_t evaluated_ = 0;
};

// The range of the values that a frame should show: the finite ones within the single
// range, less the few far ones a pole adds; nothing without such a value.
std::optional<std::pair<double, double>> fittedRange(std::vector<double> values);

} // namespace quillon
