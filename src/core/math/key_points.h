#pragma once

#include "core/math/key_point.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace quillon {

class Canvas;

// The word a table of key points uses for the kind: "zero", "y-intercept", "maximum", ...
const char* keyKindName(KeyKind kind);

// Whether two key points stand at one place, to rounding: a zero that is the y-intercept.
// A line stands at no place.
bool samePlace(const KeyPoint& a, const KeyPoint& b);

// The key points of the graph-th graph drawn on the canvas since its last clear, within
// the graph's range and the canvas's frame, in order of x: its own, then where its curve
// meets the curves drawn before it.
// Meetings are looked for with the MeetingCurves curves drawn last before it, so that a
// long overlay costs no more than that many pairs a curve.
inline constexpr std::size_t MeetingCurves = 20;
std::vector<KeyPoint> keyPointsOf(const Canvas& canvas, std::size_t graph);
// The same with the meetings of the MeetingCurves curves drawn after it too: what the
// trace point finds on a curve, so that a meeting is on both curves.
std::vector<KeyPoint> tracedKeyPointsOf(const Canvas& canvas, std::size_t graph);
// Its own key points alone, without the meetings: quick whatever was drawn before it.
std::vector<KeyPoint> ownKeyPointsOf(const Canvas& canvas, std::size_t graph);

} // namespace quillon
