#pragma once

namespace quillon {

// How long a curve takes across the whole canvas: as fast and as slow as it may be, and
// the usual pace.
inline constexpr double FastestSoundSeconds = 1;
inline constexpr double SlowestSoundSeconds = 20;
inline constexpr double DefaultSoundSeconds = 3;

// The choices of the window's 声音 menu and quillon-plot's sound flags; all off, at the
// usual pace, the sound is the curves' tones alone.
struct SoundOptions {
    bool speak = false;     // a spoken introduction before each curve (朗读说明, --speak)
    double secondsAcross = DefaultSoundSeconds; // 速度, --sound-speed
    bool reference = false; // a soft tone at y = 0 under each curve (参考音, --sound-reference)
    bool steps = false;     // discrete notes instead of a glide (分级音, --sound-steps)
};

} // namespace quillon
