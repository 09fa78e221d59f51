#pragma once

#include "core/math/key_point.h"
#include "core/media/sheet_panel.h"
#include "core/plot/canvas.h"
#include "core/plot/formula.h"

#include <optional>
#include <vector>

class QPaintDevice;

namespace quillon {

// How a panel's answer key is set: the lines it lists, the height it takes, and the
// points those lines name when it does not list them all.
struct KeyPlan {
    std::size_t kept;
    qreal height;
    std::optional<std::vector<KeyPoint>> listed;
};

// The key's lines (keyPointLines) in at most room (device units): all when they fit, else
// as many as fit with the line that counts the rest ("另有 60 个关键点").
KeyPlan planKey(const std::vector<KeyLine>& lines, QPaintDevice* device, qreal room);

// The key's lines as planned: the first kept, then the line that counts the rest.
std::vector<Formula> keyLines(const std::vector<KeyLine>& lines, std::size_t kept);

// The key points a panel might show by their numbers: all of them, for the most room
// their key can take.
std::vector<KeyPoint> everyKeyPoint(const Canvas& canvas);

} // namespace quillon
