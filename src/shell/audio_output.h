#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace quillon {

// Plays sound through the default audio output without blocking. It lives in a module of
// its own, loaded on first use, so that the audio libraries stay off the program's start.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing 16-bit stereo PCM at 44.1 kHz, replacing what plays, and returns at
    // once. False, with the reason, when there is no output to play it on.
    virtual bool play(const QByteArray& pcm, QString* reason) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// The module's entry: makes outputs that call finished when a sound has played to its end.
class AudioOutputFactory {
public:
    virtual ~AudioOutputFactory() = default;
    virtual std::unique_ptr<AudioOutput> create(std::function<void()> finished) = 0;
};

} // namespace quillon

Q_DECLARE_INTERFACE(quillon::AudioOutputFactory, "org.quillon.AudioOutputFactory/1")
