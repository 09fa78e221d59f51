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

inline constexpr std::array<ViewOptionName, 3> ViewOptionNames = {{
    {"ticks", "刻度", &ViewOptions::ticks},
    {"grid", "网格", &ViewOptions::grid},
    {"distinct", "区分曲线", &ViewOptions::distinct},
}};

} // namespace quillon
