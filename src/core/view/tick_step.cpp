/*
 * Reads a step typed by hand and lays an axis's ticks at its multiples. readTickStep turns the
 * text into a value, plus a whole-number fraction for steps in π; axisTicks tries such a step
 * through steppedTicks and falls back on the axis's own choice when that gives nothing.
 * steppedTicks places every multiple first and then thins out the labels, not the marks, until
 * they keep apart.
 */
#include "core/view/stepped_ticks.h"

#include "core/math/exact_text.h"
#include "core/plot/formula.h"
#include "core/plot/pi.h"

#include <QRegularExpression>

#include <cmath>

namespace quillon {
namespace {

// No axis carries more ticks of a hand-chosen step.
constexpr double MostSteppedTicks = 400;

// The text with full-width digits, letters and the slash read as their ASCII forms.
QString halfWidth(const QString& text)
{
    QString plain;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The full-width forms lie 0xFEE0 above their ASCII ones: U+FF16 becomes U+0036, the digit
        // 6. π is outside the range and stays.
        plain += u >= 0xFF01 && u <= 0xFF5E ? QChar(u - 0xFEE0) : c;
    }
    return plain.trimmed();
}

} // namespace

std::optional<TickStep> readTickStep(const QString& text)
{
    // All three parts are optional, so the test below must refuse a bare "/6". "3π/4" gives 3, π
    // and 4; "1/2" is a plain 0.5.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)?\\s*(π|pi|Pi|PI)?\\s*(?:/\\s*(\\d+))?$"));
    const QRegularExpressionMatch match = form.match(halfWidth(text));
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    const bool pi = !match.captured(2).isEmpty();
    const double times = match.captured(1).isEmpty() ? 1 : match.captured(1).toDouble();
    const double over = match.captured(3).isEmpty() ? 1 : match.captured(3).toDouble();
    if (!(times > 0) || !(over > 0) || !std::isfinite(times) || !std::isfinite(over))
        return std::nullopt;
    TickStep step{text.trimmed(), times / over * (pi ? Pi : 1)};
    if (pi) {
        // π's multiples are counted in whole numbers: 1.5π is no step of π.
        if (times != std::floor(times) || times > 1e6 || over > 1e6)
            return std::nullopt;
        step.piTimes = static_cast<long long>(times);
        step.piOver = static_cast<long long>(over);
    }
    // Dividing two positive numbers can still underflow to 0, and steppedTicks divides by this
    // value.
    if (!(step.value > 0) || !std::isfinite(step.value))
        return std::nullopt;
    return step;
}

std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                const std::optional<TickStep>& step,
                                const std::function<double(const QString&)>& labelWidth,
                                double minimumSpacing)
{
    // Neighbouring labels keep a quarter of the spacing apart, as the axis's own do.
    if (step && step->inPi() == (unit == AxisUnit::PiMultiples)) {
        // A step of the other kind, such as 0.5 on an axis in π, is passed over silently.
        if (std::optional<std::vector<AxisTick>> ticks =
                steppedTicks(from, to, length, *step, labelWidth, minimumSpacing / 4))
            return *ticks;
    }
    return axisTicks(from, to, length, unit, labelWidth, minimumSpacing);
}

std::optional<std::vector<AxisTick>> steppedTicks(double from, double to, double length,
                                                  const TickStep& step,
                                                  const std::function<double(const QString&)>& labelWidth,
                                                  double gap)
{
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    // The limit also bounds the loop below: 0 to 100 at 0.2 would be 500 ticks and is refused.
    if (!(high > low) || !std::isfinite(high - low) || !(length > 0) ||
        (high - low) / step.value > MostSteppedTicks)
        return std::nullopt;
    // Ends a hair outside the frame still count, so a frame edge on a tick keeps it.
    const double slack = 1e-9 * (high - low) / step.value;
    // Ticks are counted as multiples k of the step: from -1 to 2.2 at 0.5, k runs from -2 to 4.
    const auto first = static_cast<long long>(std::ceil(low / step.value - slack));
    const auto last = static_cast<long long>(std::floor(high / step.value + slack));
    struct Placed {
        AxisTick tick;
        double at;
        double width;
        bool fits;
    };
    std::vector<Placed> placed;
    for (long long k = first; k <= last; ++k) {
        const double value = static_cast<double>(k) * step.value;
        // In π the label comes from whole numbers: k = 2 at 3π/4 passes 6 over 4. For a plain
        // step, 12 digits drop rounding noise, so 3 × 0.1 reads 0.3.
        const QString label = step.inPi() ? piMultiple(k * step.piTimes, step.piOver)
                                          : formulaNumber(QString::number(value, 'g', 12).toDouble() + 0.0);
        // The signed span mirrors a reversed axis: from 10 to 0 over 200 units, 2 lies at 160.
        const double at = (value - from) / (to - from) * length;
        const double width = labelWidth(label);
        placed.push_back({{value, label}, at, width, at - width / 2 >= 0 && at + width / 2 <= length});
    }
    // Every n-th tick is labelled, counted from zero, for the first n whose labels keep apart.
    for (long long every = 1; every <= static_cast<long long>(placed.size()); ++every) {
        const Placed* previous = nullptr;
        bool apart = true;
        for (std::size_t i = 0; i < placed.size() && apart; ++i) {
            const Placed& p = placed[i];
            // first + i is k itself, so the labelled values do not depend on where the frame
            // begins.
            if ((first + static_cast<long long>(i)) % every != 0 || !p.fits)
                continue;
            // Labels are centred on their ticks: widths 20 and 30 with a gap of 5 need 30 between
            // centres.
            apart = !previous || std::fabs(p.at - previous->at) >= (p.width + previous->width) / 2 + gap;
            previous = &p;
        }
        if (!apart)
            continue;
        std::vector<AxisTick> ticks;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const bool labelled = (first + static_cast<long long>(i)) % every == 0 && placed[i].fits;
            ticks.push_back({placed[i].tick.value, labelled ? placed[i].tick.label : QString()});
        }
        return ticks;
    }
    // Reached only when no multiple lies in the range, as for 0.1 to 0.4 at 0.5; otherwise the
    // last round labels at most one tick and succeeds.
    return std::nullopt;
}

} // namespace quillon
