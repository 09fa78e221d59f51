#pragma once

#include "core/sound/graph_sound.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace quillon {

class AudioOutput;

// Plays rendered sound through the default audio output. The audio module (and with it
// Qt Multimedia) is loaded on the first play, never at start.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // Makes a sound; it gives up, returning nothing, once abandoned() says so.
    using Build = std::function<SoundSamples(const std::function<bool()>& abandoned)>;

    explicit SoundPlayer(QObject* parent);
    ~SoundPlayer() override;

    // Whether there is an audio output to play on; false, with the reason, when not.
    bool canPlay(QString* reason);
    // Starts the sound and returns at once; false, with the reason, when there is no audio
    // output to play it on.
    bool play(const SoundSamples& samples, QString* reason);
    // Makes the sound on a thread of its own, so that the window goes on answering while a
    // long one is built, and plays it once it is ready; failed tells when it then cannot
    // start. A later play or stop abandons it. An exception from build is thrown again here,
    // in the event loop, where it came from the sound being built.
    void playWhenBuilt(Build build);
    void stop();
    // Playing, or building what is to be played.
    bool isPlaying() const;

Q_SIGNALS:
    // A sound built by playWhenBuilt began to play.
    void started();
    // A sound played to its end.
    void finished();
    // A sound built by playWhenBuilt could not start, for the reason.
    void failed(const QString& reason);

private:
    struct Building;

    AudioOutput* output(QString* reason);
    void abandonBuilding();
    void built(std::uint64_t id, const SoundSamples& samples, const std::exception_ptr& error);

    std::unique_ptr<AudioOutput> output_;
    bool loaded_ = false;
    QString load_failure_;
    std::unique_ptr<Building> building_;
    std::uint64_t builds_ = 0;
};

} // namespace quillon
