#include "core/view/view_marks.h"
#include "core/view/stepped_ticks.h"

#include "core/plot/formula.h"
#include "core/math/exact_text.h"
#include "core/plot/pi.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {
namespace {

constexpr double EstimatedCharacterWidth = 7; // device units, without a measure
// No axis gets more ticks than this, whatever its length says.
constexpr double MostTicks = 200;

// A step of the axis: count units (1 or π) over a divisor.
struct Step {
    double count; // 1, 2 or 5 × 10ⁿ
    int divisor;  // 8, 4 or 2 for the fractions of π, else 1
    double unit;
    double value() const { return count * unit / divisor; }
};

int decimalsFor(double step)
{
    // A step of zero tells every decimal apart; a mirrored frame's step counts as its size.
    const double decimals = std::ceil(-std::log10(std::fabs(step)));
    if (!(decimals > 0))
        return 0;
    return decimals < 12 ? static_cast<int>(decimals) : 12;
}

double roundedTo(double value, double step)
{
    const double unit = std::pow(10.0, decimalsFor(step));
    // Adding zero turns a rounded −0 into 0.
    return std::round(value * unit) / unit + 0.0;
}

// The labels of plain values at that step, all in one notation: each as a formula writes
// it unless that mixes "5e−5" with "0.0001", then all fixed where they stay short, else
// all scientific.
std::vector<QString> plainLabels(const std::vector<double>& values, double step)
{
    std::vector<QString> labels;
    bool scientific = false;
    bool fixed = false;
    for (double value : values) {
        labels.push_back(formulaNumber(roundedTo(value, step)));
        // 0 reads the same in either.
        if (labels.back() != QLatin1String("0"))
            (labels.back().contains(QLatin1Char('e')) ? scientific : fixed) = true;
    }
    if (!scientific || !fixed)
        return labels;
    constexpr qsizetype LongestFixed = 8;
    std::vector<QString> fixedLabels;
    for (double value : values)
        fixedLabels.push_back(formulaNumber(roundedTo(value, step), std::chars_format::fixed));
    const bool fixedShort = std::all_of(fixedLabels.begin(), fixedLabels.end(), [](const QString& l) {
        return l.size() <= LongestFixed;
    });
    if (fixedShort)
        return fixedLabels;
    labels.clear();
    for (double value : values)
        labels.push_back(formulaNumber(roundedTo(value, step), std::chars_format::scientific));
    return labels;
}

// The steps of one unit from the finest to the coarsest.
std::vector<Step> stepsOf(AxisUnit unit, double span)
{
    std::vector<Step> steps;
    const double unitValue = unit == AxisUnit::PiMultiples ? Pi : 1;
    if (unit == AxisUnit::PiMultiples) {
        for (int divisor : {8, 4, 2})
            steps.push_back({1, divisor, Pi});
    }
    const int finest = unit == AxisUnit::PiMultiples ? 0 : static_cast<int>(std::floor(std::log10(span))) - 3;
    const int coarsest = static_cast<int>(std::ceil(std::log10(span / unitValue))) + 1;
    for (int n = finest; n <= coarsest; ++n) {
        for (double m : {1.0, 2.0, 5.0})
            steps.push_back({n < 0 ? m / std::pow(10.0, -n) : m * std::pow(10.0, n), 1, unitValue});
    }
    return steps;
}

struct Placed {
    AxisTick tick;
    double at;    // device units from the `from` end
    double width; // of its label
};

// The ticks of one step, labelled, or nothing when they would crowd.
std::optional<std::vector<Placed>> ticksAt(const Step& step, double from, double to, double length,
                                           AxisUnit unit,
                                           const std::function<double(const QString&)>& measure,
                                           double gap, double minimumSpacing)
{
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    const double size = step.value();
    const double pixels = size / (high - low) * length;
    if (pixels < minimumSpacing || (high - low) / size > MostTicks)
        return std::nullopt;
    // The ticks are counted in steps from the origin, in whole numbers that must stay
    // exact: a frame too narrow for where it lies has none this fine.
    const double farthest = std::max(std::fabs(low), std::fabs(high)) / size;
    if (farthest > 1e12)
        return std::nullopt;
    // A label of π counts its multiples in whole numbers as well: a frame that far out
    // gets plain numbers.
    if (unit == AxisUnit::PiMultiples && farthest * step.count > 1e12)
        return std::nullopt;
    // Ends a hair outside the frame still count, so a frame edge on a tick keeps it.
    const double slack = 1e-9 * (high - low) / size;
    const auto first = static_cast<long long>(std::ceil(low / size - slack));
    const auto last = static_cast<long long>(std::floor(high / size + slack));
    std::vector<double> values;
    std::vector<QString> labels;
    for (long long k = first; k <= last; ++k) {
        const auto multiple = static_cast<double>(k) * step.count;
        values.push_back(multiple * step.unit / step.divisor);
        if (unit == AxisUnit::PiMultiples)
            labels.push_back(piMultiple(static_cast<long long>(multiple), step.divisor));
    }
    if (unit == AxisUnit::Plain)
        labels = plainLabels(values, size);

    std::vector<Placed> placed;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double at = (values[i] - from) / (to - from) * length;
        const double width = measure(labels[i]);
        const bool inside = at - width / 2 >= 0 && at + width / 2 <= length;
        placed.push_back({{values[i], inside ? labels[i] : QString()}, at, inside ? width : 0});
    }
    const Placed* previous = nullptr;
    for (const Placed& p : placed) {
        if (p.tick.label.isEmpty())
            continue;
        if (previous && std::fabs(p.at - previous->at) < (p.width + previous->width) / 2 + gap)
            return std::nullopt;
        previous = &p;
    }
    return placed;
}

std::vector<AxisTick> ticksOf(const std::vector<Placed>& placed)
{
    std::vector<AxisTick> ticks;
    for (const Placed& p : placed)
        ticks.push_back(p.tick);
    return ticks;
}

std::size_t labelledCount(const std::vector<Placed>& placed)
{
    return static_cast<std::size_t>(std::count_if(
        placed.begin(), placed.end(), [](const Placed& p) { return !p.tick.label.isEmpty(); }));
}

} // namespace

AxisUnit xUnitOf(const std::vector<Graph>& graphs)
{
    const bool angles = !graphs.empty() && std::all_of(graphs.begin(), graphs.end(), [](const Graph& g) {
        return g.description.xInRadians;
    });
    return angles ? AxisUnit::PiMultiples : AxisUnit::Plain;
}

std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                double (*labelWidth)(const QString&), const std::optional<TickStep>& step)
{
    std::function<double(const QString&)> measure = labelWidth;
    if (!labelWidth) {
        measure = [](const QString& label) {
            return EstimatedCharacterWidth * static_cast<double>(label.size());
        };
    }
    return axisTicks(from, to, length, unit, step, measure, 3 * measure(QStringLiteral("0")));
}

std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                const std::function<double(const QString&)>& labelWidth,
                                double minimumSpacing)
{
    const double span = std::fabs(to - from);
    if (!(span > 0) || !std::isfinite(span) || !(length > 0) || !std::isfinite(length))
        return {};
    // Neighbouring labels keep a quarter of the spacing between them: about a digit.
    const double gap = minimumSpacing / 4;
    for (const Step& step : stepsOf(unit, span)) {
        std::optional<std::vector<Placed>> placed =
            ticksAt(step, from, to, length, unit, labelWidth, gap, minimumSpacing);
        if (!placed)
            continue;
        if (unit == AxisUnit::PiMultiples && labelledCount(*placed) < 2)
            break;
        return ticksOf(*placed);
    }
    if (unit == AxisUnit::PiMultiples)
        return axisTicks(from, to, length, AxisUnit::Plain, labelWidth, minimumSpacing);
    return {};
}

QString resolvedNumber(double value, double step)
{
    return formulaNumber(roundedTo(value, step));
}

namespace {

struct PiMultipleOfX {
    long long k;
    long long d;
};

std::optional<PiMultipleOfX> spokenPiMultiple(double x, AxisUnit unit, double resolution)
{
    if (unit == AxisUnit::PiMultiples && std::isfinite(x)) {
        // The divisors of the multiples the resolution tells apart: those of π/12 (the
        // closest of π/4 and π/3), else of π/2, else of π.
        const double r = std::fabs(resolution);
        std::vector<int> divisors;
        if (Pi / 12 >= 2 * r)
            divisors = {1, 2, 3, 4, 6};
        else if (Pi / 2 >= 2 * r)
            divisors = {1, 2};
        else if (Pi >= 2 * r)
            divisors = {1};
        for (int d : divisors) {
            const double k = std::round(x * d / Pi);
            if (std::fabs(x - k * Pi / d) > r / 2 || std::fabs(k) > 1e12)
                continue;
            return PiMultipleOfX{static_cast<long long>(k), d};
        }
    }
    return std::nullopt;
}

} // namespace

QString spokenX(double x, AxisUnit unit, double resolution)
{
    if (const std::optional<PiMultipleOfX> multiple = spokenPiMultiple(x, unit, resolution))
        return piMultipleWithDegrees(multiple->k, multiple->d);
    return resolvedNumber(x, resolution);
}

std::optional<double> exactSpokenX(double x, AxisUnit unit, double resolution)
{
    if (const std::optional<PiMultipleOfX> multiple = spokenPiMultiple(x, unit, resolution))
        return static_cast<double>(multiple->k) * Pi / static_cast<double>(multiple->d);
    if (unit == AxisUnit::PiMultiples || !std::isfinite(x))
        return std::nullopt;
    const double rounded = roundedTo(x, resolution);
    if (!isExact(rounded))
        return std::nullopt;
    return snapped(rounded);
}

} // namespace quillon
