#pragma once

#include "core/view/view_marks.h"

#include <array>

namespace quillon {

// One view option under the one name it has everywhere: QSettings, the session file and
// quillon-plot's flag (--ticks), and its caption in the canvas's context menu.
struct ViewOptionName {
    const char* key;
    const char* caption; // UTF-8
    bool ViewOptions::*member;
};

inline constexpr std::array<ViewOptionName, 4> ViewOptionNames = {{
    {"ticks", "刻度", &ViewOptions::ticks},
    {"grid", "网格", &ViewOptions::grid},
    {"distinct", "区分曲线", &ViewOptions::distinct},
    {"key-points", "关键点", &ViewOptions::keyPoints},
}};

} // namespace quillon
