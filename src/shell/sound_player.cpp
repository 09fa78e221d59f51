#include "shell/sound_player.h"

#include "shell/audio_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace quillon {
namespace {

// Where the module may be: beside the program (a build tree), in its installed folder,
// and in Qt's library paths.
QStringList moduleCandidates()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList candidates = {programDir.filePath(QStringLiteral("quillon-audio")),
                              programDir.filePath(QStringLiteral(QUILLON_AUDIO_MODULE))};
    for (const QString& path : QCoreApplication::libraryPaths())
        candidates << QDir(path).filePath(QStringLiteral("quillon-audio"));
    return candidates;
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

AudioOutput* SoundPlayer::output(QString* reason)
{
    if (!loaded_) {
        loaded_ = true;
        load_failure_ = QStringLiteral("找不到音频模块 quillon-audio。");
        for (const QString& candidate : moduleCandidates()) {
            QPluginLoader loader(candidate);
            if (auto* factory = qobject_cast<AudioOutputFactory*>(loader.instance())) {
                output_ = factory->create([this] { Q_EMIT finished(); });
                break;
            }
            if (QFileInfo::exists(loader.fileName()))
                load_failure_ = loader.errorString();
        }
    }
    if (!output_)
        *reason = load_failure_;
    return output_.get();
}

bool SoundPlayer::play(const SoundSamples& samples, QString* reason)
{
    AudioOutput* audio = output(reason);
    if (!audio)
        return false;
    const QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                         static_cast<qsizetype>(samples.size() * sizeof(samples[0])));
    return audio->play(pcm, reason);
}

void SoundPlayer::stop()
{
    if (output_)
        output_->stop();
}

bool SoundPlayer::isPlaying() const
{
    return output_ && output_->playing();
}

} // namespace quillon
