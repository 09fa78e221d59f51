/*
 * Synthesises Mandarin speech and fits it between the curves of a sound. introduce() calls speak()
 * for each curve that has a start and keeps a running total of the frames inserted so far, which
 * shifts every later introduction and curve. sayIntroductions() then copies the results into
 * samples that must already have been lengthened by that total. speak() and canSpeak() share one
 * engine, loaded once for the process.
 */
#include "core/sound/speech.h"

#include "core/access/spoken_text.h"
#include "core/modules/program_module.h"
#include "core/modules/speech_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quillon {
// starts needs an entry for each text, since both are read with the same index. abandoned is asked
// only before a synthesis, so one under way is finished first.
std::optional<Introductions> introduce(const std::vector<QString>& texts,
                                       const std::vector<std::optional<double>>& starts,
                                       const std::function<bool()>& abandoned, QString* unspoken)
{
    constexpr double AfterSpeechSeconds = 0.3; // between an introduction and its curve
    Introductions said;
    said.speech.resize(texts.size());
    said.spokenAt.resize(texts.size(), 0);
    said.delays.resize(texts.size(), 0);
    bool speaking = true;
    bool timeTaken = false;
    for (std::size_t c = 0; c < texts.size(); ++c) {
        if (speaking && starts[c]) {
            if (abandoned && abandoned())
                return std::nullopt;
            QString why;
            std::optional<SoundSamples> spoken = speak(texts[c], &why);
            const double frames = spoken ? static_cast<double>(spoken->size() / SoundChannels) : 0;
            const double after = AfterSpeechSeconds * SoundRate;
            // The pause counts towards the limit too. An introduction that would pass it is
            // dropped whole, and no later one is tried, even a shorter one.
            speaking = spoken && (said.total + frames + after) / SoundRate <= LongestIntroductionsSeconds;
            timeTaken = spoken && !speaking;
            if (!spoken && unspoken)
                *unspoken = why;
            if (speaking) {
                // At 44100 frames a second, a 2-second introduction adds 88200 + 13230 = 101430
                // frames. A next curve laid out at frame 132300 is then introduced at 233730.
                said.spokenAt[c] = std::ceil(*starts[c] + said.total);
                said.speech[c] = std::move(*spoken);
                said.total += frames + after;
            }
        }
        // The curve whose introduction passed the limit is counted as well. After a failed
        // synthesis timeTaken stays false, so the count stays 0.
        if (timeTaken && starts[c])
            ++said.unintroduced;
        // Taken after the curve's own introduction is added, so the tone waits for it. Curves
        // without one still carry the delay of those before.
        said.delays[c] = said.total;
    }
    return said;
}

void sayIntroductions(const Introductions& introductions, SoundSamples& samples)
{
    for (std::size_t c = 0; c < introductions.speech.size(); ++c) {
        const SoundSamples& speech = introductions.speech[c];
        // Clamping the start to the end of the samples keeps the subtraction below from wrapping
        // around.
        const std::size_t at = std::min(
            static_cast<std::size_t>(introductions.spokenAt[c]) * SoundChannels, samples.size());
        const std::size_t length = std::min(speech.size(), samples.size() - at);
        std::copy_n(speech.begin(), length, samples.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

QString unintroducedSentence(std::size_t curves)
{
    if (curves == 0)
        return {};
    return QStringLiteral("朗读说明合起来超过 %1 秒，最后 %2 条曲线没有说明。")
        .arg(LongestIntroductionsSeconds)
        .arg(curves);
}

QString spokenIntroduction(const GraphDescription& description)
{
    QString text = description.function + QStringLiteral("，") + description.formula.linear();
    if (const std::optional<GraphRange>& range = description.range)
        text += QStringLiteral("，%1 从 %2 到 %3").arg(range->variable, range->from, range->to);
    return spokenText(text);
}

namespace {

// The speech module, loaded on the first use, once for the process; null, with the reason
// (when given), when it cannot be loaded.
SpeechEngine* speechEngine(QString* reason)
{
    // Filled while engine is initialised, and static so that later calls can still give the
    // reason: a failed load is not tried again.
    static QString unloaded;
    static SpeechEngine* const engine = moduleEngine<SpeechEngine>(
        QStringLiteral("quillon-speech"), QStringLiteral("朗读"), "quillonSpeechEngine", &unloaded);
    if (!engine && reason)
        *reason = unloaded;
    return engine;
}

} // namespace

bool canSpeak(QString* reason)
{
    SpeechEngine* engine = speechEngine(reason);
    QString why;
    if (engine && engine->ready(SpeechVoice, why))
        return true;
    // Without an engine, speechEngine() has already set the reason, and why is empty.
    if (engine && reason)
        *reason = why;
    return false;
}

std::optional<SoundSamples> speak(const QString& text, QString* reason)
{
    SpeechEngine* engine = speechEngine(reason);
    std::vector<short> voice;
    int rate = 0;
    QString why;
    if (!engine)
        return std::nullopt;
    if (!engine->synthesize(speechPinyin(text).text.toUtf8(), SpeechVoice, voice, rate, why)) {
        if (reason)
            *reason = why;
        return std::nullopt;
    }
    // From the voice's rate to the sound's, by linear interpolation: speech has little
    // above the voice's own Nyquist frequency to alias.
    const double step = static_cast<double>(rate) / SoundRate;
    // A voice at 22050 has a step of 0.5, so 1000 voice samples become 2000 frames. Frame 3 falls
    // at 1.5, halfway between voice samples 1 and 2.
    const auto frames = static_cast<std::size_t>(static_cast<double>(voice.size()) / step);
    SoundSamples samples;
    samples.reserve(frames * SoundChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double u = at - static_cast<double>(k);
        // The last voice sample has no successor and is held instead.
        const double next = k + 1 < voice.size() ? voice[k + 1] : voice[k];
        const auto value = static_cast<SoundSample>(std::lround(voice[k] * (1 - u) + next * u));
        samples.insert(samples.end(), SoundChannels, value);
    }
    return samples;
}

} // namespace quillon
