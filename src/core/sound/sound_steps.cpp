#include "core/sound/sound_steps.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double Semitones = 36; // from the bottom edge to the top, three octaves
constexpr double Sounding = 0.8; // of a note's time; the rest is the gap before the next

// The place of the tone at a frame between its ends, in a straight line between points.
TimedPoint at(const std::vector<TimedPoint>& tone, double frame)
{
    const auto after = std::lower_bound(tone.begin(), tone.end(), frame,
                                        [](const TimedPoint& p, double f) { return p.frame < f; });
    if (after == tone.begin())
        return tone.front();
    if (after == tone.end())
        return tone.back();
    const TimedPoint& a = *(after - 1);
    const TimedPoint& b = *after;
    const double u = b.frame > a.frame ? (frame - a.frame) / (b.frame - a.frame) : 0;
    return {a.image + u * (b.image - a.image), a.worldY + u * (b.worldY - a.worldY), frame};
}

} // namespace

std::vector<std::vector<TimedPoint>> steppedTones(const std::vector<TimedPoint>& tone,
                                                  double height)
{
    std::vector<std::vector<TimedPoint>> notes;
    const double start = tone.front().frame;
    const double end = tone.back().frame;
    const double length = NoteSeconds * SoundRate;
    for (double from = start; from < end; from += length) {
        TimedPoint p = at(tone, from);
        const double semitone = std::round(p.image.y() / height * Semitones);
        p.image.setY(std::clamp(semitone, 0.0, Semitones) * height / Semitones);
        TimedPoint last = p;
        last.frame = std::min(end, from + Sounding * length);
        if (last.frame > p.frame)
            notes.push_back({p, last});
    }
    return notes;
}

std::vector<TimedPoint> referenceTone(double y, double width, double from, double to)
{
    return {{QPointF(width / 2, y), 0, from}, {QPointF(width / 2, y), 0, to}};
}

} // namespace quillon
