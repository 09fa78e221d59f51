#pragma once

#include <cstdint>

namespace quillon {

// The one format of every sound the program makes, plays and writes: 44.1 kHz, two
// channels interleaved left, right, signed 16-bit samples.
inline constexpr int SoundRate = 44100;
inline constexpr int SoundChannels = 2;
using SoundSample = std::int16_t;
inline constexpr int SoundSampleBits = 8 * sizeof(SoundSample);
inline constexpr int SoundFrameBytes = SoundChannels * static_cast<int>(sizeof(SoundSample));

} // namespace quillon
