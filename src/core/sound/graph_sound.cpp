#include "core/sound/graph_sound.h"

#include "core/math/key_points.h"
#include "core/sound/sound_mixer.h"
#include "core/sound/sound_steps.h"
#include "core/sound/speech.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double PauseSeconds = 0.3;    // between two curves
constexpr double PenLiftSeconds = 0.1;  // between two pieces of one curve
constexpr double LongestCurveSeconds = 30;
constexpr double PointSeconds = 0.15;   // the trace point's tone
constexpr double EdgeTolerance = 0.5;   // image pixels: a clipped end lies on the edge

} // namespace

// The curves in time: every stroke of every graph as timed points, with the crossings
// of the x axis, on a picture of that size.
struct GraphScore::Layout {
    double width = 0, height = 0;
    double frames = 0;
    double speedUp = 1;
    std::vector<std::vector<TimedPoint>> tones;
    std::vector<std::pair<double, double>> ticks; // frame, x
    SoundOptions options;
    // Each curve heard: where its tones and ticks begin, and what introduces it.
    struct Curve {
        std::size_t firstTone, firstTick;
        QString introduction;
    };
    std::vector<Curve> curves;
    std::optional<double> zeroY; // the image height of y = 0, when the picture shows it
    // Where a curve passes a maximum or a minimum, on that curve of curves.
    struct Extreme {
        double frame;
        double x;
        bool maximum;
        std::size_t curve;
    };
    std::vector<Extreme> extremes;
};

namespace {

// Lays out the curves in time.
class Score {
public:
    Score(const Canvas& canvas, const SoundOptions& options)
        : canvas_(canvas),
          width_(canvas.Image().width()),
          height_(canvas.Image().height()),
          frames_per_pixel_(options.secondsAcross * SoundRate / width_)
    {
        layout_.options = options;
        const double zeroY = canvas.imageAt({0, 0}).y();
        if (zeroY >= 0 && zeroY <= height_)
            layout_.zeroY = zeroY;
        for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph)
            addGraph(graph);
        // Many curves, each as long as a curve may be, would last for minutes and fill
        // memory: all of them are played faster, in the longest time the curves have.
        layout_.speedUp = hurry(0, longestCurvesSeconds(options), 0, 0);
        for (std::size_t graph = 0; graph < graph_tones_.size(); ++graph)
            markExtremes(graph);
        layout_.width = width_;
        layout_.height = height_;
        layout_.frames = frame_ + ToneRampSeconds * SoundRate;
    }

    GraphScore::Layout take() { return std::move(layout_); }

private:
    void addGraph(std::size_t graph);
    void addStroke(const Stroke& stroke);
    // Where the curve passes its maxima and minima, each once, as timed.
    void markExtremes(std::size_t graph);
    // Plays what lies after start (the tones and ticks from those numbers on) faster, so
    // that it ends within seconds; how many times faster, 1 when it already does.
    double hurry(double start, double seconds, std::size_t firstTone, std::size_t firstTick);

    enum Edge { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };
    // The edges of the picture that a place lies on.
    int edgesOf(const QPointF& p) const
    {
        return (p.x() < EdgeTolerance ? LeftEdge : 0) | (p.x() > width_ - EdgeTolerance ? RightEdge : 0) |
               (p.y() < EdgeTolerance ? TopEdge : 0) | (p.y() > height_ - EdgeTolerance ? BottomEdge : 0);
    }
    // Whether the stroke is the line a plot draws from one edge to the opposite one to join
    // the branches on either side of a pole: a single segment that begins on the edge where
    // the curve before it left, or ends where the one after it comes back. It is not part
    // of the curve, which went through infinity there.
    bool joinsAPole(const QPolygonF* before, const QPolygonF& stroke, const QPolygonF* after) const
    {
        if (stroke.size() != 2)
            return false;
        const int from = edgesOf(stroke.constFirst()), to = edgesOf(stroke.constLast());
        const bool opposite = ((from & TopEdge) && (to & BottomEdge)) ||
                              ((from & BottomEdge) && (to & TopEdge)) ||
                              ((from & LeftEdge) && (to & RightEdge)) ||
                              ((from & RightEdge) && (to & LeftEdge));
        return opposite && ((before && (edgesOf(before->constLast()) & from)) ||
                            (after && (edgesOf(after->constFirst()) & to)));
    }
    // The time between two strokes of a curve. Where it left the picture and came back,
    // its share of x between the two places on the edge, as time follows x everywhere.
    // When they are on the left and right edges it went through infinity in x (x = tan y
    // at its pole), which has no share of x: its share of y is silent instead. Where the
    // plot lifted the pen inside the picture (a hyperbola's branches drawn from their
    // vertices), a short pause. A stroke that goes on where the last one ended (in another
    // colour) has none.
    double gapFrames(const QPointF& from, const QPointF& to) const
    {
        const QPointF step = to - from;
        if (std::max(std::fabs(step.x()), std::fabs(step.y())) < EdgeTolerance)
            return 0;
        if (!edgesOf(from) || !edgesOf(to))
            return PenLiftSeconds * SoundRate;
        const bool acrossX = (from.x() < EdgeTolerance && to.x() > width_ - EdgeTolerance) ||
                             (to.x() < EdgeTolerance && from.x() > width_ - EdgeTolerance);
        return (acrossX ? std::fabs(step.y()) * width_ / height_ : std::fabs(step.x())) * frames_per_pixel_;
    }

    const Canvas& canvas_;
    double width_, height_;
    double frames_per_pixel_;
    double frame_ = 0;
    GraphScore::Layout layout_;
    std::vector<std::pair<std::size_t, std::size_t>> graph_tones_; // each graph's tones
};

void Score::addGraph(std::size_t graph)
{
    graph_tones_.emplace_back(layout_.tones.size(), layout_.tones.size());
    const auto [first, end] = canvas_.strokesOf(graph);
    if (first == end)
        return;
    if (!layout_.tones.empty())
        frame_ += PauseSeconds * SoundRate;
    const double start = frame_;
    const std::size_t firstTone = layout_.tones.size(), firstTick = layout_.ticks.size();
    layout_.curves.push_back({firstTone, firstTick,
                              spokenIntroduction(canvas_.graphs()[graph].description)});
    const std::vector<Stroke>& strokes = canvas_.strokes();
    const QPolygonF* played = nullptr; // the last stroke played of this curve
    for (std::size_t i = first; i < end; ++i) {
        const QPolygonF& stroke = strokes[i].points;
        if (joinsAPole(played, stroke, i + 1 < end ? &strokes[i + 1].points : nullptr))
            continue;
        if (played)
            frame_ += gapFrames(played->constLast(), stroke.constFirst());
        addStroke(strokes[i]);
        played = &stroke;
    }
    // A curve that winds to and fro many times over the canvas would last for minutes and
    // fill memory at the usual pace: it is played faster, in the longest time a curve has.
    hurry(start, LongestCurveSeconds, firstTone, firstTick);
    graph_tones_.back().second = layout_.tones.size();
}

void Score::markExtremes(std::size_t graph)
{
    constexpr double Reach = 2; // image pixels from the extreme to a traced point
    const auto [firstTone, endTone] = graph_tones_[graph];
    if (firstTone == endTone)
        return;
    std::size_t curve = 0;
    while (curve + 1 < layout_.curves.size() && layout_.curves[curve].firstTone != firstTone)
        ++curve;
    for (const KeyPoint& point : ownKeyPointsOf(canvas_, graph)) {
        const bool high = point.kind == KeyKind::Maximum || point.kind == KeyKind::LocalMaximum;
        if (!high && point.kind != KeyKind::Minimum && point.kind != KeyKind::LocalMinimum)
            continue;
        const QPointF place = canvas_.imageAt(QPointF(point.x, point.y));
        const TimedPoint* nearest = nullptr;
        double distance = Reach;
        for (std::size_t tone = firstTone; tone < endTone; ++tone) {
            for (const TimedPoint& timed : layout_.tones[tone]) {
                const double d = std::hypot(timed.image.x() - place.x(), timed.image.y() - place.y());
                if (d <= distance) {
                    distance = d;
                    nearest = &timed;
                }
            }
        }
        if (nearest)
            layout_.extremes.push_back({nearest->frame, nearest->image.x(), high, curve});
    }
}

double Score::hurry(double start, double seconds, std::size_t firstTone, std::size_t firstTick)
{
    const double longest = seconds * SoundRate;
    if (frame_ - start <= longest)
        return 1;
    const double faster = longest / (frame_ - start);
    const auto hurried = [&](double& frame) { frame = start + (frame - start) * faster; };
    for (std::size_t i = firstTone; i < layout_.tones.size(); ++i) {
        for (TimedPoint& point : layout_.tones[i])
            hurried(point.frame);
    }
    for (std::size_t i = firstTick; i < layout_.ticks.size(); ++i)
        hurried(layout_.ticks[i].first);
    hurried(frame_);
    return 1 / faster;
}

void Score::addStroke(const Stroke& stroke)
{
    // Time runs with x alone, secondsAcross from the left edge to the right: a function's
    // steep piece near a pole takes no longer than its share of x, so the ear hears where
    // each x is. A curve that turns back (a circle) takes the time of each way. A stroke
    // that goes straight up or down within one pixel of x (a curve in a frame millions of
    // times wider) has no width to take time from, and takes its height's instead.
    // A place the canvas could not map has no time or pitch, and would spoil the length
    // of the whole sound.
    const auto mapped = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    double width = 0;
    std::optional<QPointF> previous;
    for (const QPointF& point : stroke.points) {
        if (mapped(point))
            width += std::fabs(point.x() - previous.value_or(point).x());
        previous = mapped(point) ? std::optional(point) : previous;
    }
    const bool upright = width < 1;
    std::vector<TimedPoint> tone;
    tone.reserve(static_cast<std::size_t>(stroke.points.size()));
    previous.reset();
    for (const QPointF& point : stroke.points) {
        if (!mapped(point))
            continue;
        const QPointF step = point - previous.value_or(point);
        frame_ += std::fabs(upright ? step.y() : step.x()) * frames_per_pixel_;
        const double worldY = canvas_.worldAt(point).y();
        if (!tone.empty()) {
            const TimedPoint& last = tone.back();
            if ((last.worldY < 0) != (worldY < 0)) {
                const double u = last.worldY / (last.worldY - worldY);
                layout_.ticks.emplace_back(last.frame + u * (frame_ - last.frame),
                                    last.image.x() + u * (point.x() - last.image.x()));
            }
        }
        tone.push_back({point, worldY, frame_});
        previous = point;
    }
    if (tone.empty() || tone.back().frame <= tone.front().frame)
        return;
    if (!layout_.options.steps) {
        layout_.tones.push_back(std::move(tone));
        return;
    }
    for (std::vector<TimedPoint>& note : steppedTones(tone, height_))
        layout_.tones.push_back(std::move(note));
}

} // namespace

double longestCurvesSeconds(const SoundOptions& options)
{
    return options.speak ? LongestSoundSeconds - LongestIntroductionsSeconds : LongestSoundSeconds;
}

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

GraphScore::GraphScore(const Canvas& canvas, const SoundOptions& options)
    : layout_(std::make_shared<const Layout>(Score(canvas, options).take()))
{
}

bool GraphScore::empty() const
{
    return layout_->tones.empty();
}

double GraphScore::speedUp() const
{
    return layout_->speedUp;
}

SoundSamples GraphScore::render(const std::function<bool()>& abandoned, QString* unspoken,
                                std::size_t* unintroduced) const
{
    if (empty())
        return {};
    const Layout& layout = *layout_;
    const std::size_t curves = layout.curves.size();
    const auto tonesOf = [&](std::size_t c) {
        return std::pair(layout.curves[c].firstTone,
                         c + 1 < curves ? layout.curves[c + 1].firstTone : layout.tones.size());
    };
    std::vector<QString> texts;
    std::vector<std::optional<double>> starts;
    for (std::size_t c = 0; layout.options.speak && c < curves; ++c) {
        const auto [first, end] = tonesOf(c);
        texts.push_back(layout.curves[c].introduction);
        starts.push_back(first < end ? std::optional(layout.tones[first].front().frame) : std::nullopt);
    }
    const std::optional<Introductions> said = introduce(texts, starts, abandoned, unspoken);
    if (!said)
        return {};
    if (unintroduced)
        *unintroduced = said->unintroduced;
    const auto delay = [&](std::size_t c) { return c < said->delays.size() ? said->delays[c] : 0.0; };
    SoundMixer mixer(layout.width, layout.height, layout.frames + said->total);
    for (std::size_t c = 0; c < curves; ++c) {
        const auto [first, end] = tonesOf(c);
        for (std::size_t i = first; i < end; ++i) {
            if (delay(c) == 0) {
                mixer.addTone(layout.tones[i], abandoned);
                continue;
            }
            std::vector<TimedPoint> tone = layout.tones[i];
            for (TimedPoint& point : tone)
                point.frame += delay(c);
            mixer.addTone(tone, abandoned);
        }
        if (layout.options.reference && layout.zeroY && first < end)
            mixer.addTone(referenceTone(*layout.zeroY, layout.width,
                                        layout.tones[first].front().frame + delay(c),
                                        layout.tones[end - 1].back().frame + delay(c)),
                          abandoned, ReferenceLoudness);
    }
    if (abandoned && abandoned())
        return {};
    std::size_t curve = 0;
    for (std::size_t i = 0; i < layout.ticks.size(); ++i) {
        while (curve + 1 < curves && layout.curves[curve + 1].firstTick <= i)
            ++curve;
        mixer.addTick(layout.ticks[i].first + delay(curve), layout.ticks[i].second);
    }
    for (const Layout::Extreme& extreme : layout.extremes)
        mixer.addExtreme(extreme.frame + delay(extreme.curve), extreme.x, extreme.maximum);
    SoundSamples samples = mixer.samples();
    sayIntroductions(*said, samples);
    return samples;
}

SoundSamples graphSound(const Canvas& canvas, const SoundOptions& options)
{
    return GraphScore(canvas, options).render();
}

SoundSamples pointSound(const Canvas& canvas, const QPointF& image)
{
    const double worldY = canvas.worldAt(image).y();
    const double frames = PointSeconds * SoundRate;
    SoundMixer mixer(canvas.Image().width(), canvas.Image().height(), frames);
    mixer.addTone({{image, worldY, 0}, {image, worldY, frames}});
    return mixer.samples();
}

} // namespace quillon
