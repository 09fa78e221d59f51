// The module quillon-speech: espeak-ng behind SpeechEngine, loaded the first time a sound
// is introduced, so that the synthesiser and its audio libraries stay off other jobs.
#include "core/modules/speech_engine.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace quillon {
namespace {

// The synthesiser hands its samples here, with the events that carry the vector they
// go to as their user data.
int collect(short* samples, int count, espeak_EVENT* events)
{
    auto* heard = events ? static_cast<std::vector<short>*>(events->user_data) : nullptr;
    if (heard && samples && count > 0)
        heard->insert(heard->end(), samples, samples + count);
    return 0; // go on
}

QString failed(const char* step, espeak_ng_STATUS status)
{
    char message[512] = {};
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    return QStringLiteral("朗读引擎 espeak-ng %1失败：%2").arg(QString::fromUtf8(step), QString::fromLocal8Bit(message));
}

// Whether the system starts a thread now. espeak-ng starts one of its own as it is set up
// and aborts the program when that is refused; a thread of the same default stack, started
// and ended just before, says so instead, and leaves its stack to the system's cache, which
// hands it on to espeak-ng's.
bool threadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// espeak-ng keeps one synthesiser for the whole process, set up on the first text.
class EspeakEngine : public SpeechEngine {
public:
    bool ready(const char* voice, QString& reason) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return startedWith(voice, reason);
    }

    bool synthesize(const QByteArray& utf8, const char* voice, std::vector<short>& samples,
                    int& rate, QString& reason) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (!startedWith(voice, reason))
            return false;
        rate = rate_;
        const espeak_ng_STATUS status =
            espeak_ng_Synthesize(utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1, 0,
                                 POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
        if (status != ENS_OK) {
            reason = failed("朗读", status);
            return false;
        }
        return true;
    }

private:
    // Starts the synthesiser the first time; false, with the reason, when it did not start.
    bool startedWith(const char* voice, QString& reason)
    {
        if (!started_) {
            started_ = true;
            error_ = start(voice);
        }
        reason = error_;
        return error_.isEmpty();
    }

    // Why the synthesiser cannot speak with the voice; empty when it can.
    QString start(const char* voice)
    {
        if (!threadStarts())
            return QStringLiteral("朗读引擎 espeak-ng 启动失败：系统不给它开线程。");
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        if (status != ENS_OK) {
            espeak_ng_ClearErrorContext(&context);
            return failed("启动", status);
        }
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status != ENS_OK)
            return failed("设置输出", status);
        espeak_SetSynthCallback(collect);
        status = espeak_ng_SetVoiceByName(voice);
        if (status != ENS_OK)
            return failed("选用声音", status);
        rate_ = espeak_ng_GetSampleRate();
        return rate_ > 0 ? QString() : QStringLiteral("朗读引擎 espeak-ng 没有给出采样率。");
    }

    std::mutex lock_;
    bool started_ = false;
    QString error_;
    int rate_ = 0;
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT quillon::SpeechEngine* quillonSpeechEngine()
{
    static quillon::EspeakEngine engine;
    return &engine;
}
