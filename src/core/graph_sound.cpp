#include "core/graph_sound.h"

#include "core/pi.h"
#include "core/save_file.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {
namespace {

constexpr double CrossingSeconds = 3.0; // a curve across the whole width of the canvas
constexpr double LowestHz = 220;        // at the bottom edge
constexpr double Octaves = 3;           // up to 1760 Hz at the top edge
constexpr double PauseSeconds = 0.3;    // between two curves
constexpr double PenLiftSeconds = 0.1;  // between two pieces of one curve
constexpr double LongestCurveSeconds = 30;
constexpr double RampSeconds = 0.005;   // a tone fades in and out over this: no click
constexpr double NoiseSeconds = 0.005;  // the noise under y < 0 comes and goes as softly
constexpr double PointSeconds = 0.15;   // the trace point's tone
constexpr double ToneLevel = 0.3;
constexpr double NoiseLevel = 0.06;
constexpr double TickLevel = 0.25;
constexpr double TickHz = 3000;
constexpr double TickSeconds = 0.012;
constexpr double EdgeTolerance = 0.5; // image pixels: a clipped end lies on the edge

// A place on a curve with its time in the sound, in frames from the start.
struct TimedPoint {
    QPointF image;
    double worldY;
    double frame;
};

// Renders tones, noise and ticks into two channels of floating-point samples.
class Mixer {
public:
    Mixer(const Canvas& canvas, double frames)
        : width_(canvas.Image().width()),
          height_(canvas.Image().height()),
          left_(static_cast<std::size_t>(std::ceil(frames)) + 1),
          right_(left_.size())
    {
    }

    // One stroke: a continuous tone along the points, which must be in time order.
    void addTone(const std::vector<TimedPoint>& path);
    // A short tick at that frame, placed at x.
    void addTick(double frame, double x);

    SoundSamples samples() const;

private:
    // The level of each channel for a place x: equal power from left to right.
    std::array<double, 2> balance(double x) const
    {
        const double angle = std::clamp(x / width_, 0.0, 1.0) * Pi / 2;
        return {std::cos(angle), std::sin(angle)};
    }
    // Phase advance per frame for the height y of the picture.
    double phaseStep(double y) const
    {
        const double height = 1 - std::clamp(y / height_, 0.0, 1.0);
        return 2 * Pi * LowestHz * std::exp2(Octaves * height) / SoundRate;
    }
    // Soft noise: white noise with its top octave taken off.
    double noise()
    {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        const double white = static_cast<double>(seed_) / 2147483648.0 - 1.0;
        noise_state_ += 0.5 * (white - noise_state_);
        return noise_state_;
    }

    double width_, height_;
    std::vector<float> left_, right_;
    std::uint32_t seed_ = 0x9e3779b9u;
    double noise_state_ = 0;
};

void Mixer::addTone(const std::vector<TimedPoint>& path)
{
    const double start = path.front().frame;
    const double end = path.back().frame;
    const double ramp = std::min(RampSeconds * SoundRate, (end - start) / 2);
    const double noiseRate = 1 - std::exp(-1 / (NoiseSeconds * SoundRate));
    double phase = 0;
    double noiseLevel = path.front().worldY < 0 ? 1 : 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TimedPoint& a = path[i - 1];
        const TimedPoint& b = path[i];
        const auto first = static_cast<std::size_t>(std::ceil(a.frame));
        const auto last = static_cast<std::size_t>(std::ceil(b.frame));
        if (first >= last)
            continue;
        // Within a segment the pitch glides evenly on the logarithmic scale and the
        // levels move in a straight line; segments are short, so that is smooth.
        const double span = b.frame - a.frame;
        const double stepA = phaseStep(a.image.y());
        const double glide = std::pow(phaseStep(b.image.y()) / stepA, 1 / span);
        double step = stepA * std::pow(glide, static_cast<double>(first) - a.frame);
        const std::array<double, 2> levelA = balance(a.image.x());
        const std::array<double, 2> levelB = balance(b.image.x());
        for (std::size_t n = first; n < last && n < left_.size(); ++n) {
            const double u = (static_cast<double>(n) - a.frame) / span;
            const double envelope =
                std::min({1.0, (static_cast<double>(n) - start) / ramp,
                          (end - static_cast<double>(n)) / ramp});
            const double below = a.worldY + u * (b.worldY - a.worldY) < 0 ? 1 : 0;
            noiseLevel += noiseRate * (below - noiseLevel);
            phase += step;
            step *= glide;
            double sample = ToneLevel * std::sin(phase);
            if (noiseLevel > 1e-4)
                sample += NoiseLevel * noiseLevel * noise();
            sample *= envelope;
            left_[n] += static_cast<float>(sample * (levelA[0] + u * (levelB[0] - levelA[0])));
            right_[n] += static_cast<float>(sample * (levelA[1] + u * (levelB[1] - levelA[1])));
        }
        phase = std::fmod(phase, 2 * Pi);
    }
}

void Mixer::addTick(double frame, double x)
{
    const std::array<double, 2> level = balance(x);
    const auto first = static_cast<std::size_t>(std::ceil(frame));
    const auto length = static_cast<std::size_t>(TickSeconds * SoundRate);
    for (std::size_t n = first; n < first + length && n < left_.size(); ++n) {
        const double t = (static_cast<double>(n) - frame) / SoundRate;
        // A quick rise and an exponential decay: a soft click, not a step.
        const double envelope = std::min(1.0, t / 0.0005) * std::exp(-t / (TickSeconds / 4));
        const double sample = TickLevel * envelope * std::sin(2 * Pi * TickHz * t);
        left_[n] += static_cast<float>(sample * level[0]);
        right_[n] += static_cast<float>(sample * level[1]);
    }
}

SoundSamples Mixer::samples() const
{
    SoundSamples out(left_.size() * SoundChannels);
    const auto pcm = [](float value) {
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    };
    for (std::size_t n = 0; n < left_.size(); ++n) {
        out[2 * n] = pcm(left_[n]);
        out[2 * n + 1] = pcm(right_[n]);
    }
    return out;
}

// Lays out the curves in time: every stroke of every graph as timed points, with the
// crossings of the x axis.
class Score {
public:
    explicit Score(const Canvas& canvas)
        : canvas_(canvas),
          width_(canvas.Image().width()),
          height_(canvas.Image().height()),
          frames_per_pixel_(CrossingSeconds * SoundRate / width_)
    {
        for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph)
            addGraph(graph);
    }

    bool empty() const { return tones_.empty(); }
    double frames() const { return frame_ + RampSeconds * SoundRate; }

    void play(Mixer& mixer) const
    {
        for (const std::vector<TimedPoint>& tone : tones_)
            mixer.addTone(tone);
        for (const auto& [frame, x] : ticks_)
            mixer.addTick(frame, x);
    }

private:
    void addGraph(std::size_t graph);
    void addStroke(const Stroke& stroke);
    // The time between two strokes of a curve. Where it left the picture and came back,
    // the distance between the two places on the edge, for the part of it outside: when
    // they are on opposite edges it went through infinity on that axis (the tangent at a
    // pole), so only the other axis tells how much is outside. Where the plot lifted the
    // pen inside the picture (a hyperbola's branches drawn from their vertices), a short
    // pause. A stroke that goes on where the last one ended (in another colour) has none.
    double gapFrames(const QPointF& from, const QPointF& to) const
    {
        const QPointF step = to - from;
        if (std::max(std::fabs(step.x()), std::fabs(step.y())) < EdgeTolerance)
            return 0;
        const auto onEdge = [this](const QPointF& p) {
            return p.x() < EdgeTolerance || p.x() > width_ - EdgeTolerance ||
                   p.y() < EdgeTolerance || p.y() > height_ - EdgeTolerance;
        };
        if (!onEdge(from) || !onEdge(to))
            return PenLiftSeconds * SoundRate;
        const auto across = [](double a, double b, double size) {
            return (a < EdgeTolerance && b > size - EdgeTolerance) ||
                   (b < EdgeTolerance && a > size - EdgeTolerance);
        };
        const double dx = across(from.x(), to.x(), width_) ? 0 : std::fabs(to.x() - from.x());
        const double dy = across(from.y(), to.y(), height_) ? 0 : std::fabs(to.y() - from.y());
        return std::max(dx, dy) * frames_per_pixel_;
    }

    const Canvas& canvas_;
    double width_, height_;
    double frames_per_pixel_;
    double frame_ = 0;
    std::vector<std::vector<TimedPoint>> tones_;
    std::vector<std::pair<double, double>> ticks_; // frame, x
};

void Score::addGraph(std::size_t graph)
{
    const auto [first, end] = canvas_.strokesOf(graph);
    if (first == end)
        return;
    if (!tones_.empty())
        frame_ += PauseSeconds * SoundRate;
    const double start = frame_;
    const std::size_t firstTone = tones_.size(), firstTick = ticks_.size();
    for (std::size_t i = first; i < end; ++i) {
        const Stroke& stroke = canvas_.strokes()[i];
        if (i > first)
            frame_ += gapFrames(canvas_.strokes()[i - 1].points.constLast(),
                                stroke.points.constFirst());
        addStroke(stroke);
    }
    // A curve that winds to and fro many times over the canvas would last for minutes and
    // fill memory at the usual pace: it is played faster, in the longest time a curve has.
    const double longest = LongestCurveSeconds * SoundRate;
    if (frame_ - start <= longest)
        return;
    const double faster = longest / (frame_ - start);
    const auto hurry = [&](double& frame) { frame = start + (frame - start) * faster; };
    for (std::size_t i = firstTone; i < tones_.size(); ++i) {
        for (TimedPoint& point : tones_[i])
            hurry(point.frame);
    }
    for (std::size_t i = firstTick; i < ticks_.size(); ++i)
        hurry(ticks_[i].first);
    hurry(frame_);
}

void Score::addStroke(const Stroke& stroke)
{
    // Time runs with the larger of the two steps: a function of x is heard evenly from
    // left to right wherever it is not steeper than the diagonal, and a steep or vertical
    // piece still takes the time its height needs.
    std::vector<TimedPoint> tone;
    tone.reserve(static_cast<std::size_t>(stroke.points.size()));
    QPointF previous = stroke.points.constFirst();
    for (const QPointF& point : stroke.points) {
        const QPointF step = point - previous;
        frame_ += std::max(std::fabs(step.x()), std::fabs(step.y())) * frames_per_pixel_;
        const double worldY = canvas_.worldAt(point).y();
        if (!tone.empty()) {
            const TimedPoint& last = tone.back();
            if ((last.worldY < 0) != (worldY < 0)) {
                const double u = last.worldY / (last.worldY - worldY);
                ticks_.emplace_back(last.frame + u * (frame_ - last.frame),
                                    last.image.x() + u * (point.x() - last.image.x()));
            }
        }
        tone.push_back({point, worldY, frame_});
        previous = point;
    }
    if (tone.back().frame > tone.front().frame)
        tones_.push_back(std::move(tone));
}

// The 44-byte header of a PCM WAV file with that many bytes of samples.
QByteArray wavHeader(std::uint32_t dataBytes)
{
    constexpr std::uint16_t Bits = 16;
    constexpr std::uint16_t BlockAlign = SoundChannels * Bits / 8;
    QByteArray header(44, '\0');
    char* h = header.data();
    std::copy_n("RIFF", 4, h);
    qToLittleEndian<std::uint32_t>(36 + dataBytes, h + 4);
    std::copy_n("WAVEfmt ", 8, h + 8);
    qToLittleEndian<std::uint32_t>(16, h + 16);
    qToLittleEndian<std::uint16_t>(1, h + 20); // PCM
    qToLittleEndian<std::uint16_t>(SoundChannels, h + 22);
    qToLittleEndian<std::uint32_t>(SoundRate, h + 24);
    qToLittleEndian<std::uint32_t>(SoundRate * BlockAlign, h + 28);
    qToLittleEndian<std::uint16_t>(BlockAlign, h + 32);
    qToLittleEndian<std::uint16_t>(Bits, h + 34);
    std::copy_n("data", 4, h + 36);
    qToLittleEndian<std::uint32_t>(dataBytes, h + 40);
    return header;
}

} // namespace

std::optional<std::size_t> lastAudibleGraph(const Canvas& canvas)
{
    for (std::size_t graph = canvas.graphs().size(); graph-- > 0;) {
        const auto [first, end] = canvas.strokesOf(graph);
        if (first != end)
            return graph;
    }
    return std::nullopt;
}

std::optional<QString> whyNotAudible(const Canvas& canvas)
{
    // Past its memory ceiling the canvas keeps its strokes only in part: a partial curve
    // must not be played as if whole.
    if (!canvas.strokesComplete())
        return QString::fromUtf8(messages::TooManyPointsToHear);
    if (lastAudibleGraph(canvas))
        return std::nullopt;
    return QString::fromUtf8(messages::NothingToHear);
}

SoundSamples graphSound(const Canvas& canvas)
{
    const Score score(canvas);
    if (score.empty())
        return {};
    Mixer mixer(canvas, score.frames());
    score.play(mixer);
    return mixer.samples();
}

SoundSamples pointSound(const Canvas& canvas, const QPointF& image)
{
    const double worldY = canvas.worldAt(image).y();
    const double frames = PointSeconds * SoundRate;
    Mixer mixer(canvas, frames);
    mixer.addTone({{image, worldY, 0}, {image, worldY, frames}});
    return mixer.samples();
}

bool ExportSound(const Canvas& canvas, const QString& path, QString* reason)
{
    if (const std::optional<QString> why = whyNotAudible(canvas)) {
        *reason = *why;
        return false;
    }
    const SoundSamples samples = graphSound(canvas);
    return saveFile(path, reason, [&](QIODevice& file, QString* why) {
        const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
        QByteArray data = wavHeader(bytes);
        data.reserve(static_cast<qsizetype>(data.size() + bytes));
        for (const std::int16_t sample : samples) {
            char pair[2];
            qToLittleEndian(sample, pair);
            data.append(pair, 2);
        }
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
