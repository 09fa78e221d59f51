#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quillon::test {

// A PCM WAV file as read back from disk: its header fields and the samples of each
// channel scaled to -1 … 1.
struct WavFile {
    QString error; // empty when the file is a well-formed 16-bit PCM WAV file
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, byteRate = 0;
    std::vector<double> left, right;

    double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0; }
};

WavFile readWav(const QString& path);

// Measures on one channel, between two instants in seconds.
struct Signal {
    const std::vector<double>& samples;
    double rate;

    // The root mean square.
    double rms(double from, double to) const;
    // The frequency, from the interpolated zero crossings of a steady tone; 0 without.
    double pitch(double from, double to) const;
    // The root mean square of the second difference, relative to rms: small for a tone
    // below 2 kHz, large for noise.
    double roughness(double from, double to) const;
    // The amplitude at one frequency (Goertzel), relative to the window's length.
    double level(double hz, double from, double to) const;
};

} // namespace quillon::test
