#pragma once

#include "core/plot/canvas.h"
#include "core/sound/sound_format.h"
#include "core/sound/sound_options.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

namespace messages {
// What the program says when there is no curve on the canvas to hear.
inline constexpr const char* NothingToHear = "画布上还没有可以听的图象。";
// When the canvas kept too few of its points to play its curves whole.
inline constexpr const char* TooManyPointsToHear =
    "图象的点太多，无法播放：请清屏后少画几条曲线再听。";
} // namespace messages

// Samples interleaved left, right, one pair a frame.
using SoundSamples = std::vector<SoundSample>;

// The longest the whole sound lasts: curves that together would take longer are all
// played faster, pauses included, to end in this time.
inline constexpr double LongestSoundSeconds = 60;
// With spoken introductions the two share that time: they take this much of it at most
// together (the curves after that are not introduced) and the curves the rest.
inline constexpr double LongestIntroductionsSeconds = 30;

// How long the curves of a sound with these options may take together.
double longestCurvesSeconds(const SoundOptions& options);

// The last graph drawn that shows some of its curve; nothing when none does.
std::optional<std::size_t> lastAudibleGraph(const Canvas& canvas);

// Why the canvas cannot be heard (nothing drawn on it since the last clear), as the
// program tells the user; nothing when it can.
std::optional<QString> whyNotAudible(const Canvas& canvas);

// The curves drawn since the last clear, one after another in the order they were drawn
// with a short pause between them; the axes are not played. Time follows x as each curve
// was traced, the pace's seconds (3 s unless asked) from the left edge to the right
// whatever the curve's steepness, and a curve that turns back takes the time of each way
// (one that would take longer than 30 s is played faster, in 30 s, and all of them faster
// when together they would take longer than longestCurvesSeconds); pitch follows its height in the picture, 220 Hz at the
// bottom edge to 1760 Hz at the top on a logarithmic scale; the balance follows x from
// the left edge to the right one. Where the curve is outside the picture there is
// silence for its share of x, and so on the line a plot draws from edge to edge to join
// two branches across a pole; while y < 0 a soft noise lies under the tone, and a short tick marks each
// crossing of the x axis; a short high ping marks each maximum of a curve, a low one each
// minimum (its key points). Empty when nothing can be heard.
// The options change it: each curve introduced in speech first (introductions as long
// as LongestIntroductionsSeconds at most together, the rest not introduced), another pace, a
// soft reference tone at y = 0 under each curve, discrete notes.
SoundSamples graphSound(const Canvas& canvas, const SoundOptions& options = {});

// That sound laid out in time but not yet rendered: quick to make from the canvas and
// holding nothing of it, so that the long part, render, can run on another thread while
// the canvas is drawn on. Copies share the layout.
class GraphScore {
public:
    explicit GraphScore(const Canvas& canvas, const SoundOptions& options = {});

    bool empty() const;
    // How many times faster than its usual pace the whole sound is played so that its
    // curves last longestCurvesSeconds at most: 1 when they fit.
    double speedUp() const;
    // The samples of graphSound. Gives up, returning nothing, once abandoned (when
    // given) says so; it is asked often. An introduction that cannot be spoken is left
    // out, and unspoken (when given) says why; unintroduced (when given) counts the curves
    // left without one once the introductions' time was taken.
    SoundSamples render(const std::function<bool()>& abandoned = {}, QString* unspoken = nullptr,
                        std::size_t* unintroduced = nullptr) const;

    struct Layout;

private:
    std::shared_ptr<const Layout> layout_;
};

// A short tone of one place on the picture (in image pixels, as strokes are), as the
// curve's sound has it there: for the trace point.
SoundSamples pointSound(const Canvas& canvas, const QPointF& image);

// The canvas's sound as a WAV file (PCM in the sound format), replacing a file of
// that name only once the new one is complete. On failure, nothing to hear included,
// returns false and sets reason.
// With introductions asked for, one that cannot be spoken is a failure; curves left
// without one for want of time are not, and note (when given) says so, else is emptied.
bool ExportSound(const Canvas& canvas, const QString& path, QString* reason,
                 const SoundOptions& options = {}, QString* note = nullptr);

// Whether a file name asks for the sound: .wav in any case.
bool isSoundFile(const QString& path);

} // namespace quillon
