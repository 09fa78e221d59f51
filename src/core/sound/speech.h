#pragma once

#include "core/plot/graph.h"
#include "core/sound/graph_sound.h"
#include "core/sound/speech_pinyin.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// The text (spokenText's words) spoken in Mandarin with espeak-ng from its pinyin, in the
// sound format (44.1 kHz, the same on both channels). Nothing when espeak-ng, its data or
// its pinyin voice is missing or fails, and reason says why.
std::optional<SoundSamples> speak(const QString& text, QString* reason = nullptr);
// Whether texts can be spoken: the speech module loads and its synthesiser starts with the
// voice; false, with the reason, when not.
bool canSpeak(QString* reason);

// The introductions of the curves of a sound, each spoken where its curve was to begin,
// everything after it waiting: where each is said, in frames, and how much later each
// curve begins than it was laid out. A curve without a start (it is not heard) has none;
// so have the curves after the introductions have taken LongestIntroductionsSeconds, or after
// one that cannot be spoken, whose reason unspoken (when given) holds.
struct Introductions {
    std::vector<SoundSamples> speech;
    std::vector<double> spokenAt;
    std::vector<double> delays;
    double total = 0; // frames the sound grows by
    std::size_t unintroduced = 0; // curves with a start left out once the time was taken
};
// Nothing once abandoned (when given) says so.
std::optional<Introductions> introduce(const std::vector<QString>& texts,
                                       const std::vector<std::optional<double>>& starts,
                                       const std::function<bool()>& abandoned, QString* unspoken);
// The introductions put into the sound made longer by their total; nothing else sounds there.
void sayIntroductions(const Introductions& introductions, SoundSamples& samples);

// What the listener is told when the introductions' time left that many curves without
// one; empty for none.
QString unintroducedSentence(std::size_t curves);

// What is said before a curve's tone: its function, its formula and its range, in the
// words they are read aloud in ("正弦函数，y 等于 sin(x)，x 从 0 度到 360 度").
QString spokenIntroduction(const GraphDescription& description);

} // namespace quillon
