#pragma once

namespace quillon {

// A control's place in its window, in twips: left, top, width, height.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

} // namespace quillon
