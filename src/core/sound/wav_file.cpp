/*
 * Renders a canvas's graph as sound and saves it as a PCM WAV file. ExportSound() first turns away
 * canvases with nothing to hear, then renders, checks that the size fits the header, and only then
 * opens the way to saveFile(), whose callback writes header and samples in one block. Each refusal
 * puts its message in reason.
 */
#include "core/sound/graph_sound.h"
#include "core/media/output_words.h"

#include "core/media/save_file.h"
#include "core/sound/speech.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <limits>

// The graph's sound written as a WAV file.
namespace quillon {
namespace {

// The 44-byte header of a PCM WAV file with that many bytes of samples.
QByteArray wavHeader(std::uint32_t dataBytes)
{
    constexpr std::uint16_t Bits = SoundSampleBits;
    constexpr std::uint16_t BlockAlign = SoundFrameBytes;
    QByteArray header(44, '\0');
    char* h = header.data();
    std::copy_n("RIFF", 4, h);
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36 header bytes plus the samples.
    qToLittleEndian<std::uint32_t>(36 + dataBytes, h + 4);
    std::copy_n("WAVEfmt ", 8, h + 8);
    qToLittleEndian<std::uint32_t>(16, h + 16);
    qToLittleEndian<std::uint16_t>(1, h + 20); // PCM
    qToLittleEndian<std::uint16_t>(SoundChannels, h + 22);
    qToLittleEndian<std::uint32_t>(SoundRate, h + 24);
    // Bytes per second, then bytes per frame across all channels.
    qToLittleEndian<std::uint32_t>(SoundRate * BlockAlign, h + 28);
    qToLittleEndian<std::uint16_t>(BlockAlign, h + 32);
    qToLittleEndian<std::uint16_t>(Bits, h + 34);
    std::copy_n("data", 4, h + 36);
    qToLittleEndian<std::uint32_t>(dataBytes, h + 40);
    return header;
}

} // namespace

// reason is written without a null check, so callers must pass one; note may be null.
bool ExportSound(const Canvas& canvas, const QString& path, QString* reason,
                 const SoundOptions& options, QString* note)
{
    if (const std::optional<QString> why = whyNotAudible(canvas)) {
        *reason = *why;
        return false;
    }
    // A curve drawn within a pixel or two, in a frame zoomed far out, takes no time.
    const GraphScore score(canvas, options);
    if (score.empty()) {
        *reason = QString::fromUtf8(messages::NothingToHear);
        return false;
    }
    QString unspoken;
    std::size_t unintroduced = 0;
    const SoundSamples samples = score.render({}, &unspoken, &unintroduced);
    // An introduction that could not be spoken fails the export, while ones left out for time only
    // produce the note.
    if (!unspoken.isEmpty()) {
        *reason = unspoken;
        return false;
    }
    if (note)
        *note = unintroducedSentence(unintroduced);
    // The header counts the file's bytes in 32 bits.
    const std::uint64_t dataBytes = samples.size() * sizeof(SoundSample);
    // The 36 is taken off here so that 36 + dataBytes in wavHeader() cannot overflow; the cast to
    // 32 bits below relies on this too.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) {
        *reason = QString::fromUtf8(messages::SoundTooLong);
        return false;
    }
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        const auto bytes = static_cast<std::uint32_t>(dataBytes);
        QByteArray data = wavHeader(bytes);
        data.reserve(static_cast<qsizetype>(data.size() + bytes));
        for (const SoundSample sample : samples) {
            // WAV samples are little-endian, so each is converted rather than copied in the host's
            // byte order.
            char pair[2];
            qToLittleEndian(sample, pair);
            data.append(pair, 2);
        }
        // A partial write counts as a failure too.
        if (file.write(data) == data.size())
            return true;
        *why = file.errorString();
        return false;
    });
}

bool isSoundFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
}

} // namespace quillon
