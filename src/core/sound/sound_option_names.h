#pragma once

#include "core/sound/sound_options.h"

#include <array>

namespace quillon {

// One sound option under the one name it has everywhere: QSettings and quillon-plot's
// flag (--speak), and its caption in the canvas's 声音 menu.
struct SoundOptionName {
    const char* key;
    const char* caption; // UTF-8
    bool SoundOptions::*member;
};

inline constexpr std::array<SoundOptionName, 3> SoundOptionNames = {{
    {"speak", "朗读说明", &SoundOptions::speak},
    {"sound-reference", "参考音", &SoundOptions::reference},
    {"sound-steps", "分级音", &SoundOptions::steps},
}};

// The pace, 速度: seconds across the canvas, and the paces the menu offers.
inline constexpr const char* SoundSpeedKey = "sound-speed";
inline constexpr const char* SoundSpeedCaption = "速度";
inline constexpr std::array<int, 6> SoundSpeedChoices = {1, 2, 3, 5, 10, 20};

} // namespace quillon
