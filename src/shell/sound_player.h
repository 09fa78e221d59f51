#pragma once

#include "core/graph_sound.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quillon {

class AudioOutput;

// Plays rendered sound through the default audio output. The audio module (and with it
// Qt Multimedia) is loaded on the first play, never at start.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent);
    ~SoundPlayer() override;

    // Starts the sound and returns at once; false, with the reason, when there is no audio
    // output to play it on.
    bool play(const SoundSamples& samples, QString* reason);
    void stop();
    bool isPlaying() const;

Q_SIGNALS:
    // A sound played to its end.
    void finished();

private:
    AudioOutput* output(QString* reason);

    std::unique_ptr<AudioOutput> output_;
    bool loaded_ = false;
    QString load_failure_;
};

} // namespace quillon
