/*
 * Reads a stereo WAV file into two channels of samples and measures tones in them. The reader
 * takes the fixed 44-byte header alone, checks its sizes against the file and stops at the first
 * mismatch with an error. The measures turn a time window into a range of sample indices, cut to
 * the signal, and give 0 when it holds too little to measure.
 */
#include "support/wav_file.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace quillon::test {
namespace {

// Reads at any alignment but checks no bounds: the caller must have made sure of the length.
std::uint32_t u32(const QByteArray& data, int at)
{
    return qFromLittleEndian<std::uint32_t>(data.constData() + at);
}

std::uint16_t u16(const QByteArray& data, int at)
{
    return qFromLittleEndian<std::uint16_t>(data.constData() + at);
}

} // namespace

WavFile readWav(const QString& path)
{
    WavFile wav;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wav.error = file.errorString();
        return wav;
    }
    const QByteArray data = file.readAll();
    // The size comes first, so the fields read below lie within the data. A file with another
    // chunk between the format and the samples is refused.
    if (data.size() < 44 || !data.startsWith("RIFF") || data.mid(8, 8) != "WAVEfmt " ||
        data.mid(36, 4) != "data") {
        wav.error = QStringLiteral("not a canonical WAV header");
        return wav;
    }
    wav.format = u16(data, 20);
    wav.channels = u16(data, 22);
    wav.rate = u32(data, 24);
    wav.byteRate = u32(data, 28);
    wav.bits = u16(data, 34);
    const std::uint32_t bytes = u32(data, 40);
    // With 8 bytes of samples, the RIFF size must be 44 and the file 52 bytes long.
    if (u32(data, 4) != 36 + bytes || u32(data, 16) != 16 || data.size() != 44 + qsizetype(bytes)) {
        wav.error = QStringLiteral("sizes in the header do not match the file");
        return wav;
    }
    if (wav.format != 1 || wav.bits != 16 || wav.channels != 2) {
        wav.error = QStringLiteral("not 16-bit stereo PCM");
        return wav;
    }
    // A frame is 4 bytes, left then right; 10 bytes of samples give two frames and the odd 2 are
    // dropped.
    for (std::uint32_t at = 44; at + 4 <= 44 + bytes; at += 4) {
        // -32768 becomes -1 exactly, while 32767 stays just below 1.
        wav.left.push_back(qFromLittleEndian<std::int16_t>(data.constData() + at) / 32768.0);
        wav.right.push_back(qFromLittleEndian<std::int16_t>(data.constData() + at + 2) / 32768.0);
    }
    return wav;
}

namespace {

// The sample indices of [from, to) seconds, within the signal.
std::pair<std::size_t, std::size_t> span(const Signal& s, double from, double to)
{
    const auto index = [&](double t) {
        return std::min(s.samples.size(), static_cast<std::size_t>(std::max(0.0, t * s.rate)));
    };
    // At a rate of 44100, 0.5 seconds is index 22050. When from is after to, end can lie below
    // first, so callers compare the two before they subtract.
    return {index(from), index(to)};
}

} // namespace

double Signal::rms(double from, double to) const
{
    const auto [first, end] = span(*this, from, to);
    double sum = 0;
    for (std::size_t i = first; i < end; ++i)
        sum += samples[i] * samples[i];
    return end > first ? std::sqrt(sum / static_cast<double>(end - first)) : 0;
}

double Signal::pitch(double from, double to) const
{
    const auto [first, end] = span(*this, from, to);
    double firstCrossing = -1, lastCrossing = -1;
    int crossings = 0;
    for (std::size_t i = first + 1; i < end; ++i) {
        const double a = samples[i - 1], b = samples[i];
        // Zero counts as positive, so a tone passing exactly through it crosses once, not twice.
        if ((a < 0) != (b < 0)) {
            // From -0.1 to 0.3 the line meets zero a quarter of the way between the samples.
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (crossings++ == 0)
                firstCrossing = at;
            lastCrossing = at;
        }
    }
    if (crossings < 3)
        return 0;
    // Neighbouring crossings are half a period apart: 5 of them over 882 samples at 44100 are 2
    // periods in 0.02 seconds, 100 Hz.
    return (crossings - 1) / 2.0 / ((lastCrossing - firstCrossing) / rate);
}

double Signal::roughness(double from, double to) const
{
    const auto [first, end] = span(*this, from, to);
    double sum = 0;
    for (std::size_t i = first + 2; i < end; ++i) {
        // Zero on a straight line and largest when samples alternate: 1, -1, 1 gives 4.
        const double d = samples[i] - 2 * samples[i - 1] + samples[i - 2];
        sum += d * d;
    }
    const double level = rms(from, to);
    // A window of n samples has n - 2 second differences; the test before keeps that unsigned
    // count from wrapping.
    return end > first + 2 && level > 0
               ? std::sqrt(sum / static_cast<double>(end - first - 2)) / level
               : 0;
}

double Signal::level(double hz, double from, double to) const
{
    const auto [first, end] = span(*this, from, to);
    const double w = 2 * 3.14159265358979323846 * hz / rate;
    double re = 0, im = 0;
    for (std::size_t i = first; i < end; ++i) {
        const double phase = w * static_cast<double>(i - first);
        re += samples[i] * std::cos(phase);
        im -= samples[i] * std::sin(phase);
    }
    // The factor 2 makes a sine of amplitude 0.5 read 0.5 when the window holds whole periods. The
    // phase starts at the window, which does not matter, as only the magnitude is kept.
    return end > first ? 2 * std::hypot(re, im) / static_cast<double>(end - first) : 0;
}

} // namespace quillon::test
