/*
 * Adds tones, ticks and pings into left and right float buffers, which samples() turns into
 * interleaved 16-bit frames without changing them. Tones glide along timed points, while ticks and
 * extremes share one decaying sine. Overlapping sounds add up, and frames past the buffers' end
 * are dropped. The noise state carries over from tone to tone, so the order of addTone calls
 * affects the exact samples.
 */
#include "core/sound/sound_mixer.h"

#include "core/plot/pi.h"

#include <algorithm>

namespace quillon {
namespace {

constexpr double LowestHz = 220;       // at the bottom edge
constexpr double Octaves = 3;          // up to 1760 Hz at the top edge
constexpr double NoiseSeconds = 0.005; // the noise under y < 0 comes and goes as softly
constexpr double ToneLevel = 0.3;
constexpr double NoiseLevel = 0.06;
constexpr double TickLevel = 0.25;
constexpr double TickHz = 3000;
constexpr double TickSeconds = 0.012;
// A maximum pings above the curves' highest pitch, a minimum below their lowest.
constexpr double MaximumHz = 2640;
constexpr double MinimumHz = 165;
constexpr double ExtremeSeconds = 0.12;
constexpr double ExtremeLevel = 0.3;

} // namespace

std::array<double, 2> SoundMixer::balance(double x) const
{
    // A quarter circle keeps the summed power constant: the middle gives about 0.707 on both
    // sides.
    const double angle = std::clamp(x / width_, 0.0, 1.0) * Pi / 2;
    return {std::cos(angle), std::sin(angle)};
}

double SoundMixer::phaseStep(double y) const
{
    // Image y grows downwards, hence the flip; halfway up gives 220 × 2^1.5, about 622 Hz.
    const double height = 1 - std::clamp(y / height_, 0.0, 1.0);
    return 2 * Pi * LowestHz * std::exp2(Octaves * height) / SoundRate;
}

double SoundMixer::noise()
{
    // Xorshift maps zero to zero, so the seed must start nonzero.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    const double white = static_cast<double>(seed_) / 2147483648.0 - 1.0;
    // Moving only halfway to each new value softens the white noise.
    noise_state_ += 0.5 * (white - noise_state_);
    return noise_state_;
}


void SoundMixer::addTone(const std::vector<TimedPoint>& path, const std::function<bool()>& abandoned,
                         double loudness)
{
    // The path must not be empty, and its frames must not decrease.
    const double start = path.front().frame;
    const double end = path.back().frame;
    // A tone shorter than two ramps fades in and out over half its length each.
    const double ramp = std::min(ToneRampSeconds * SoundRate, (end - start) / 2);
    const double noiseRate = 1 - std::exp(-1 / (NoiseSeconds * SoundRate));
    double phase = 0;
    double noiseLevel = path.front().worldY < 0 ? 1 : 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (abandoned && abandoned())
            return;
        const TimedPoint& a = path[i - 1];
        const TimedPoint& b = path[i];
        // Rounding both ends up gives each whole frame to one segment: 10.2 to 12.5 plays 11 and
        // 12, and the next starts at 13.
        const auto first = static_cast<std::size_t>(std::ceil(a.frame));
        const auto last = static_cast<std::size_t>(std::ceil(b.frame));
        // This also skips segments of no length, which would divide by zero below.
        if (first >= last)
            continue;
        // Within a segment the pitch glides evenly on the logarithmic scale and the
        // levels move in a straight line; segments are short, so that is smooth.
        const double span = b.frame - a.frame;
        const double stepA = phaseStep(a.image.y());
        // The phase step is multiplied by this every frame, reaching b's pitch after span frames.
        const double glide = std::pow(phaseStep(b.image.y()) / stepA, 1 / span);
        double step = stepA * std::pow(glide, static_cast<double>(first) - a.frame);
        const std::array<double, 2> levelA = balance(a.image.x());
        const std::array<double, 2> levelB = balance(b.image.x());
        for (std::size_t n = first; n < last && n < left_.size(); ++n) {
            const double u = (static_cast<double>(n) - a.frame) / span;
            const double envelope =
                std::min({1.0, (static_cast<double>(n) - start) / ramp,
                          (end - static_cast<double>(n)) / ramp});
            const double below = a.worldY + u * (b.worldY - a.worldY) < 0 ? 1 : 0;
            noiseLevel += noiseRate * (below - noiseLevel);
            // Phase runs on across segments, so a change of pitch makes no jump in the wave.
            phase += step;
            step *= glide;
            double sample = ToneLevel * loudness * std::sin(phase);
            if (noiseLevel > 1e-4)
                sample += NoiseLevel * noiseLevel * noise();
            sample *= envelope;
            left_[n] += static_cast<float>(sample * (levelA[0] + u * (levelB[0] - levelA[0])));
            right_[n] += static_cast<float>(sample * (levelA[1] + u * (levelB[1] - levelA[1])));
        }
        phase = std::fmod(phase, 2 * Pi);
    }
}

void SoundMixer::addTick(double frame, double x)
{
    addPing(frame, x, TickHz, TickSeconds, TickLevel);
}

void SoundMixer::addExtreme(double frame, double x, bool maximum)
{
    addPing(frame, x, maximum ? MaximumHz : MinimumHz, ExtremeSeconds, ExtremeLevel);
}

void SoundMixer::addPing(double frame, double x, double hz, double seconds, double level)
{
    const std::array<double, 2> balanced = balance(x);
    const auto first = static_cast<std::size_t>(std::ceil(frame));
    // The decay's time constant is a quarter of the length, so the cut comes at e^-4, about 2 %.
    const auto length = static_cast<std::size_t>(seconds * SoundRate);
    for (std::size_t n = first; n < first + length && n < left_.size(); ++n) {
        const double t = (static_cast<double>(n) - frame) / SoundRate;
        // A quick rise and an exponential decay: a soft click, not a step.
        const double envelope = std::min(1.0, t / 0.0005) * std::exp(-t / (seconds / 4));
        const double sample = level * envelope * std::sin(2 * Pi * hz * t);
        left_[n] += static_cast<float>(sample * balanced[0]);
        right_[n] += static_cast<float>(sample * balanced[1]);
    }
}

SoundSamples SoundMixer::samples() const
{
    SoundSamples out(left_.size() * SoundChannels);
    static_assert(SoundChannels == 2, "a frame is a left and a right sample");
    // Loud overlaps are clipped at full scale, as converting them unclamped would overflow 16
    // bits.
    const auto pcm = [](float value) {
        return static_cast<SoundSample>(std::lround(std::clamp(value, -1.0f, 1.0f) * std::numeric_limits<SoundSample>::max()));
    };
    for (std::size_t n = 0; n < left_.size(); ++n) {
        out[2 * n] = pcm(left_[n]);
        out[2 * n + 1] = pcm(right_[n]);
    }
    return out;
}

} // namespace quillon
