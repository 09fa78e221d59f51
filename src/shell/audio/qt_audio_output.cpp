// The audio module: Qt Multimedia's QAudioSink behind AudioOutput.
#include "core/sound/sound_format.h"
#include "shell/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include <cstdint>

namespace quillon {
namespace {

QAudioFormat soundFormat()
{
    static_assert(SoundSampleBits == 16, "QAudioFormat::Int16 is the sample format");
    QAudioFormat format;
    format.setSampleRate(SoundRate);
    format.setChannelCount(SoundChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

class QtAudioOutput : public AudioOutput {
public:
    explicit QtAudioOutput(std::function<void()> finished) : finished_(std::move(finished)) {}
    ~QtAudioOutput() override { stop(); }

    bool canPlay(QString* reason) const override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            reason->clear(); // the message says it all
            return false;
        }
        if (!device.isFormatSupported(soundFormat())) {
            *reason = QStringLiteral("音频输出不能播放 %1 kHz %2 位%3。")
                          .arg(SoundRate / 1000.0)
                          .arg(SoundSampleBits)
                          .arg(SoundChannels == 2 ? QStringLiteral("立体声") : QStringLiteral("单声道"));
            return false;
        }
        return true;
    }

    bool play(const QByteArray& pcm, QString* reason) override
    {
        stop();
        if (!canPlay(reason))
            return false;
        buffer_.close();
        buffer_.setData(pcm);
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), soundFormat());
        const std::uint64_t sound = ++sounds_;
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(),
                         [this, sound](QAudio::State state) {
                             // Idle: the buffer has played out; stopped with an error: the
                             // device went away. Either way the sound is over, handled out of
                             // the sink's signal: what finished does may play again and so
                             // delete the sink.
                             if (state == QAudio::IdleState ||
                                 (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)) {
                                 QMetaObject::invokeMethod(&events_, [this, sound] { over(sound); },
                                                           Qt::QueuedConnection);
                             }
                         });
        sink_->start(&buffer_);
        if (sink_->error() != QAudio::NoError) {
            *reason = QStringLiteral("音频输出无法启动。");
            sink_.reset();
            return false;
        }
        playing_ = true;
        return true;
    }

    void stop() override
    {
        if (sink_) {
            sink_->disconnect();
            sink_->stop();
            sink_.reset();
        }
        playing_ = false;
    }

    bool playing() const override
    {
        return playing_;
    }

private:
    // The end of that sound, unless another has replaced it meanwhile.
    void over(std::uint64_t sound)
    {
        if (sound != sounds_ || !playing_)
            return;
        stop();
        finished_();
    }

    std::function<void()> finished_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    QObject events_; // the queued ends of sounds go to it, and with it when the output goes
    std::uint64_t sounds_ = 0;
    bool playing_ = false;
};

} // namespace

class QtAudioModule : public QObject, public AudioOutputFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLON_AUDIO_OUTPUT_FACTORY_IID)
    Q_INTERFACES(quillon::AudioOutputFactory)
public:
    std::unique_ptr<AudioOutput> create(std::function<void()> finished) override
    {
        return std::make_unique<QtAudioOutput>(std::move(finished));
    }
};

} // namespace quillon

#include "qt_audio_output.moc"
