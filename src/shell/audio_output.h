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
    // Whether there is an output that plays the sound format; false, with the reason
    // (empty when the lack of an output device says it all), when there is none.
    virtual bool canPlay(QString* reason) const = 0;
    // Starts playing PCM in the sound format (core/sound_format.h), replacing what plays,
    // and returns at once. False, with the reason, as canPlay.
    virtual bool play(const QByteArray& pcm, QString* reason) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// The module's entry: makes outputs that call finished when a sound has played to its end,
// from the event loop (never inside the output's own signals), so finished may play again.
class AudioOutputFactory {
public:
    virtual ~AudioOutputFactory() = default;
    virtual std::unique_ptr<AudioOutput> create(std::function<void()> finished) = 0;
};

} // namespace quillon

// The module's plugin id; moc reads it as a macro in the module's metadata.
#define QUILLON_AUDIO_OUTPUT_FACTORY_IID "org.quillon.AudioOutputFactory/2"
Q_DECLARE_INTERFACE(quillon::AudioOutputFactory, QUILLON_AUDIO_OUTPUT_FACTORY_IID)
