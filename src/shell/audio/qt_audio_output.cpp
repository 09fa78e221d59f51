// The audio module: Qt Multimedia's QAudioSink behind AudioOutput.
#include "shell/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

namespace quillon {
namespace {

class QtAudioOutput : public AudioOutput {
public:
    explicit QtAudioOutput(std::function<void()> finished) : finished_(std::move(finished)) {}
    ~QtAudioOutput() override { stop(); }

    bool play(const QByteArray& pcm, QString* reason) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            reason->clear(); // the message says it all
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            *reason = QStringLiteral("音频输出不能播放 44.1 kHz 16 位立体声。");
            return false;
        }
        buffer_.close();
        buffer_.setData(pcm);
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, format);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(),
                         [this](QAudio::State state) {
                             // Idle: the buffer has played out; stopped with an error: the
                             // device went away. Either way the sound is over.
                             if (state == QAudio::IdleState ||
                                 (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)) {
                                 sink_->stop();
                                 playing_ = false;
                                 finished_();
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
    std::function<void()> finished_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    bool playing_ = false;
};

} // namespace

class QtAudioModule : public QObject, public AudioOutputFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.quillon.AudioOutputFactory/1")
    Q_INTERFACES(quillon::AudioOutputFactory)
public:
    std::unique_ptr<AudioOutput> create(std::function<void()> finished) override
    {
        return std::make_unique<QtAudioOutput>(std::move(finished));
    }
};

} // namespace quillon

#include "qt_audio_output.moc"
