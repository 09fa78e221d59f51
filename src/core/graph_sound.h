#pragma once

#include "core/canvas.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

// The canvas's curves as sound: 44.1 kHz, two channels, 16-bit samples.
inline constexpr int SoundRate = 44100;
inline constexpr int SoundChannels = 2;

namespace messages {
// What the program says when there is no curve on the canvas to hear.
inline constexpr const char* NothingToHear = "画布上还没有可以听的图象。";
// When the canvas kept too few of its points to play its curves whole.
inline constexpr const char* TooManyPointsToHear =
    "图象的点太多，无法播放：请清屏后少画几条曲线再听。";
} // namespace messages

// Samples interleaved left, right, one pair a frame.
using SoundSamples = std::vector<std::int16_t>;

// The last graph drawn that shows some of its curve; nothing when none does.
std::optional<std::size_t> lastAudibleGraph(const Canvas& canvas);

// Why the canvas cannot be heard (nothing drawn on it since the last clear), as the
// program tells the user; nothing when it can.
std::optional<QString> whyNotAudible(const Canvas& canvas);

// The curves drawn since the last clear, one after another in the order they were drawn
// with a short pause between them; the axes are not played. Time follows each curve as
// it was traced, about 3 s across the whole canvas (one that would take longer than 30 s
// is played faster, in 30 s); pitch follows its height in the picture, 220 Hz at the
// bottom edge to 1760 Hz at the top on a logarithmic scale; the balance follows x from
// the left edge to the right one. Where the curve is outside
// the picture there is silence; while y < 0 a soft noise lies under the tone, and a
// short tick marks each crossing of the x axis. Empty when nothing can be heard.
SoundSamples graphSound(const Canvas& canvas);

// A short tone of one place on the picture (in image pixels, as strokes are), as the
// curve's sound has it there: for the trace point.
SoundSamples pointSound(const Canvas& canvas, const QPointF& image);

// The canvas's sound as a WAV file (PCM, 44.1 kHz, 16-bit, stereo), replacing a file of
// that name only once the new one is complete. On failure, nothing to hear included,
// returns false and sets reason.
bool ExportSound(const Canvas& canvas, const QString& path, QString* reason);

// Whether a file name asks for the sound: .wav in any case.
bool isSoundFile(const QString& path);

} // namespace quillon
