#pragma once

#include "core/sound/sound_mixer.h"

#include <vector>

namespace quillon {

// A note of the stepped sound lasts this long, and sounds for most of it.
inline constexpr double NoteSeconds = 0.125;

// The tone as discrete notes: one every NoteSeconds at the curve's place when it begins,
// its pitch rounded to the nearest semitone of the picture's height.
std::vector<std::vector<TimedPoint>> steppedTones(const std::vector<TimedPoint>& tone,
                                                  double height);

// A steady tone at the image height y from frame to frame, centred: the reference.
std::vector<TimedPoint> referenceTone(double y, double width, double from, double to);
// How loud the reference is beside a curve's tone.
inline constexpr double ReferenceLoudness = 0.25;

} // namespace quillon
