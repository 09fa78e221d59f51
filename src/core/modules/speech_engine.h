#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillon {

// The speech synthesiser of the module quillon-speech (espeak-ng), which the module's
// quillonSpeechEngine() hands out. Loading it brings espeak-ng and its audio stack.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Whether the synthesiser starts with `voice`; false, with the reason, when not.
    virtual bool ready(const char* voice, QString& reason) = 0;
    // utf8 spoken with `voice`: 16-bit mono samples at `rate` frames a second; false, with
    // the reason, when the synthesiser, its data or the voice fails.
    virtual bool synthesize(const QByteArray& utf8, const char* voice, std::vector<short>& samples,
                            int& rate, QString& reason) = 0;
};

} // namespace quillon
