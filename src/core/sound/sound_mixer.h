#pragma once

#include "core/sound/graph_sound.h"

#include <QPointF>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace quillon {

// A place on a curve with its time in the sound, in frames from the start.
struct TimedPoint {
    QPointF image;
    double worldY;
    double frame;
};

// A tone fades in and out over this: no click.
inline constexpr double ToneRampSeconds = 0.005;

// Renders tones, noise and ticks into two channels of floating-point samples.
class SoundMixer {
public:
    SoundMixer(double width, double height, double frames)
        : width_(width),
          height_(height),
          left_(static_cast<std::size_t>(std::ceil(frames)) + 1),
          right_(left_.size())
    {
    }

    // One stroke: a continuous tone along the points, which must be in time order, as
    // loud as loudness says (1 is a curve's). Stops early, leaving the tone cut off, once
    // abandoned (when given) says so.
    void addTone(const std::vector<TimedPoint>& path,
                 const std::function<bool()>& abandoned = {}, double loudness = 1);
    // A short tick at that frame, placed at x.
    void addTick(double frame, double x);
    // A short ping at that frame, placed at x, that marks a curve's maximum (high, above
    // every pitch of a curve) or minimum (low, below them).
    void addExtreme(double frame, double x, bool maximum);

    SoundSamples samples() const;

private:
    // The level of each channel for a place x: equal power from left to right.
    std::array<double, 2> balance(double x) const;
    // Phase advance per frame for the height y of the picture.
    double phaseStep(double y) const;
    // A ping of that pitch rising at once and decaying over a quarter of its length.
    void addPing(double frame, double x, double hz, double seconds, double level);
    // Soft noise: white noise with its top octave taken off.
    double noise();

    double width_, height_;
    std::vector<float> left_, right_;
    std::uint32_t seed_ = 0x9e3779b9u;
    double noise_state_ = 0;
};

} // namespace quillon
