/*
 * Plays sound samples through an output object taken from a plugin, and can first have them made
 * on a worker thread. At most one build exists at a time, held in building_; play, stop and the
 * destructor abandon and join it before going on. A finished build returns to the player's thread
 * as a queued call to built, which checks its id and then plays it. The worker shares only the
 * abandoned flag and the Building it sits in, so the rest needs no lock.
 */
#include "shell/sound_player.h"

#include "core/modules/program_module.h"
#include "shell/audio_output.h"

#include <QFileInfo>
#include <QPluginLoader>

#include <atomic>
#include <system_error>
#include <thread>

namespace quillon {

// A sound being made on its own thread.
struct SoundPlayer::Building {
    std::uint64_t id;
    // Atomic because the player's thread sets it while the worker reads it through the callback
    // given to build.
    std::atomic<bool> abandoned{false};
    std::thread thread;
};

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer()
{
    // The worker holds this and its Building by plain pointer, so it has to end before either goes
    // away.
    abandonBuilding();
}

AudioOutput* SoundPlayer::output(QString* reason)
{
    // Loading is tried once. The flag is set before the attempt, so after a failure later calls
    // give the kept reason without searching again.
    if (!loaded_) {
        loaded_ = true;
        const QString name = QStringLiteral("quillon-audio");
        const QString what = QStringLiteral("音频");
        load_failure_ = moduleMissing(name, what);
        for (const QString& candidate : moduleCandidates(name)) {
            // The loader may go out of scope: a QPluginLoader's destructor does not unload the
            // library, so the code behind output_ stays in memory.
            QPluginLoader loader(candidate);
            if (auto* factory = qobject_cast<AudioOutputFactory*>(loader.instance())) {
                output_ = factory->create([this] { Q_EMIT finished(); });
                break;
            }
            // A file that is there but does not load replaces the "missing" reason with the
            // loader's own error; of several such files the last one's is kept.
            if (QFileInfo::exists(loader.fileName()))
                load_failure_ = moduleNotLoaded(name, what, loader.errorString());
        }
    }
    if (!output_)
        *reason = load_failure_;
    return output_.get();
}

bool SoundPlayer::canPlay(QString* reason)
{
    const AudioOutput* audio = output(reason);
    return audio && audio->canPlay(reason);
}

bool SoundPlayer::play(const SoundSamples& samples, QString* reason)
{
    abandonBuilding();
    AudioOutput* audio = output(reason);
    if (!audio)
        return false;
    // The bytes are copied, so the caller's samples need not outlive this call.
    const QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                         static_cast<qsizetype>(samples.size() * sizeof(samples[0])));
    return audio->play(pcm, reason);
}

void SoundPlayer::playWhenBuilt(Build build)
{
    stop();
    building_ = std::make_unique<Building>();
    Building* building = building_.get();
    // Ids start at 1 and grow with each build, which lets built tell a late call from the current
    // one.
    building->id = ++builds_;
    // The system may refuse the thread (memory or threads running short): the sound then
    // fails as one that cannot start, later, as a built one would.
    try {
        building->thread = std::thread([this, building, build = std::move(build)] {
            auto samples = std::make_shared<SoundSamples>();
            std::exception_ptr error;
            try {
                *samples = build([building] { return building->abandoned.load(); });
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is carried
                // over to built instead.
                error = std::current_exception();
            }
            // Back on the player's own thread; dropped if the player is gone by then.
            QMetaObject::invokeMethod(
                this, [this, id = building->id, samples, error] { built(id, *samples, error); },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        // No thread was started here. A Building left behind would keep isPlaying true and make
        // the next join throw.
        building_.reset();
        const QString reason = QStringLiteral("cannot start the thread that makes the sound (%1)")
                                   .arg(QString::fromLocal8Bit(error.what()));
        // Queued, so that failed is emitted only after playWhenBuilt has returned.
        QMetaObject::invokeMethod(
            this, [this, reason] { Q_EMIT failed(reason); }, Qt::QueuedConnection);
    }
}

void SoundPlayer::built(std::uint64_t id, const SoundSamples& samples, const std::exception_ptr& error)
{
    // A call may already be queued when its build is abandoned. If build 1 is replaced by build 2,
    // its call arrives with id 1, differs from 2 and is dropped.
    if (!building_ || building_->id != id)
        return; // abandoned meanwhile
    // Posting this call was the worker's last step, so the wait is short; destroying a std::thread
    // that was not joined would end the program.
    building_->thread.join();
    // Cleared before anything below can throw or call play, which would otherwise find this build
    // and abandon it.
    building_.reset();
    if (error)
        std::rethrow_exception(error);
    QString reason;
    if (play(samples, &reason))
        Q_EMIT started();
    else
        Q_EMIT failed(reason);
}

void SoundPlayer::abandonBuilding()
{
    if (!building_)
        return;
    building_->abandoned = true;
    // Blocks until build returns, so build has to ask abandoned() often; otherwise play, stop and
    // the destructor hold up their caller.
    building_->thread.join();
    building_.reset();
}

void SoundPlayer::stop()
{
    abandonBuilding();
    if (output_)
        output_->stop();
}

bool SoundPlayer::isPlaying() const
{
    return building_ || (output_ && output_->playing());
}

} // namespace quillon
