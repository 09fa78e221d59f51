/*
 * Recognises a secant press of the derivative plot and gives it two sliders, x₀ and h, with h's
 * range and direction of play derived from the value in the press.
 */
#include "catalog/secant_sliders.h"

#include "core/plot/derivative_press.h"
#include "core/plot/field_reading.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// The step list must contain the word "secant", since the search result is dereferenced directly.
const DerivativeStep& secantStep()
{
    const std::vector<DerivativeStep>& steps = derivativeSteps();
    return *std::find_if(steps.begin(), steps.end(),
                         [](const DerivativeStep& step) { return step.word == std::string("secant"); });
}

} // namespace

std::optional<PressSliderSet> secantSliders(const Press& press)
{
    const DerivativeStep& step = secantStep();
    const auto what = press.texts.find(QString::fromLatin1(DerivativeWhat));
    if (press.plot != QLatin1String(DerivativePlot) || what == press.texts.end() ||
        what->second != QLatin1String(step.word))
        return std::nullopt;
    // The step's fields are taken by position: x₀ must stay first and h second.
    const QString x0 = QString::fromLatin1(step.fields[0]);
    const QString h = QString::fromLatin1(step.fields[1]);
    const auto given = press.texts.find(h);
    const FieldReading read = readField(given == press.texts.end() ? QString() : given->second, false);
    // An h that does not read as a whole finite number counts as 1.
    const double value = read.whole && std::isfinite(read.value) ? read.value : 1;
    const double reach = std::max(1.0, std::fabs(value));
    // A negative h closes in on 0 from below, so its slider plays up.
    const bool below = value < 0;
    // For h = 2.5 the range is 0.001 to 2.5; for h = -0.3 it is -1 to -0.001. Zero is not below,
    // so it gets the positive range 0.001 to 1.
    const SliderRange range = below ? SliderRange{-reach, -SmallestSecantStep, SmallestSecantStep}
                                    : SliderRange{SmallestSecantStep, reach, SmallestSecantStep};
    return PressSliderSet{QString::fromUtf8(step.caption),
                          {{x0, QStringLiteral("x₀"), SliderRange{}, QStringLiteral("0"), false, SweepMode::BackAndForth},
                           {h, QStringLiteral("h"), range, QStringLiteral("1"), false,
                            below ? SweepMode::Up : SweepMode::Down}}};
}

} // namespace quillon
