#pragma once

#include "core/plot/graph.h"

#include <QString>

#include <optional>

namespace quillon {

namespace messages {
// When the frame that holds every curve (适合范围) would be past what can be shown.
inline constexpr const char* FitBeyondLimits =
    "适合范围所需的视图超出了可以显示的范围，已改用最接近的视图。";
} // namespace messages

// The frames every medium can show. The canvas maps a frame through single precision,
// and the pictures, the sound, TikZ and the description work from what it kept: an edge
// must stay well inside the single range, and a side must span enough single-precision
// steps where it lies for its ends to stay apart and the curves to be drawn, not stepped.
inline constexpr double LargestFrameEdge = 1e30;
inline constexpr double SmallestFrameSide = 1e-30;
// A side is at least this fraction of its farther edge's distance from 0.
inline constexpr double SmallestRelativeSide = 1e-5;

// Why the frame cannot be shown, as the program tells the user; nothing when it can.
std::optional<QString> whyFrameUnusable(const WorldFrame& frame);

inline bool isUsableFrame(const WorldFrame& frame)
{
    return !whyFrameUnusable(frame);
}

// The frame itself when it can be shown, else the nearest that can: a side too narrow
// (or empty) widened about its middle, one too far out moved in or cut at the largest
// edges, where the zoom and the fit stop. Nothing for a frame not finite or reversed.
std::optional<WorldFrame> nearestUsableFrame(const WorldFrame& frame);

} // namespace quillon
