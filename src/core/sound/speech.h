#pragma once

#include "core/graph.h"
#include "core/graph_sound.h"

#include <QString>

#include <optional>

namespace quillon {

// The espeak-ng voice the introductions are spoken in: Mandarin.
inline constexpr const char* SpeechVoice = "cmn";

// The text spoken in Mandarin with espeak-ng, in the sound format (44.1 kHz, the same on
// both channels). Nothing when espeak-ng, its data or its Mandarin voice is missing or
// fails, and reason says why.
std::optional<SoundSamples> speak(const QString& text, QString* reason = nullptr);

// What is said before a curve's tone: its function, its formula and its range, with the
// signs in words as they are read aloud ("正弦函数，y 等于 sin(x)，x 从 0 度到 360 度").
QString spokenIntroduction(const GraphDescription& description);

} // namespace quillon
