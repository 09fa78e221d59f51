#include "core/math/key_points.h"

// Placeholders that keep the interface building while the key points are written.
namespace quillon {

const char* keyKindName(KeyKind)
{
    return "";
}

std::vector<KeyPoint> keyPointsOf(const Canvas&, std::size_t)
{
    return {};
}

} // namespace quillon
