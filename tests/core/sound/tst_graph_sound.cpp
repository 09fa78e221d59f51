#include "core/plot/canvas.h"
#include "core/sound/graph_sound.h"
#include "support/wav_file.h"
#include "trig/trig_math.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

using quillon::Canvas;
using quillon::GraphDescription;
using quillon::test::readWav;
using quillon::test::Signal;
using quillon::test::WavFile;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The default sine's frame: x from -0.5 to 2π + 0.5, y from -4.14 to 4.14.
constexpr float SineLeft = -0.5f, SineRight = 6.78318531f, SineTop = 4.14159265f;
// Seconds per unit of x there: 3 s across the frame's width.
constexpr double SineSecondsPerUnit = 3.0 / (SineRight - SineLeft);

// The pitch that a height in the frame gives: 220 Hz at the bottom, 1760 Hz at the top.
double pitchOf(double y, double bottom, double top)
{
    return 220 * std::exp2(3 * (y - bottom) / (top - bottom));
}

void beginCurve(Canvas& canvas, const char* name)
{
    canvas.beginGraph(GraphDescription{QString::fromLatin1(name), {}, std::nullopt}, true);
}

// The points at(t) from t0 to t1 in steps as the plots take them, as one chain.
void traceCurve(Canvas& canvas, const std::function<QPointF(double)>& at, double t0, double t1,
                double step = 0.01)
{
    const QPointF start = at(t0);
    const auto x0 = static_cast<float>(start.x()), y0 = static_cast<float>(start.y());
    canvas.Line(x0, y0, x0, y0);
    for (double t = t0 + step; t <= t1 + step / 2; t += step)
        canvas.LineTo(static_cast<float>(at(t).x()), static_cast<float>(at(t).y()),
                      canvas.ForeColor());
}

// y = f(x) from x0 to x1.
void trace(Canvas& canvas, const std::function<double(double)>& f, double x0, double x1)
{
    traceCurve(canvas, [&](double x) { return QPointF(x, f(x)); }, x0, x1);
}

std::unique_ptr<Canvas> newCanvas()
{
    return std::make_unique<Canvas>(QSize(quillon::PictureInteriorPixels,
                                          quillon::PictureInteriorPixels));
}

// The default sine with its axes.
std::unique_ptr<Canvas> sine()
{
    auto canvas = newCanvas();
    canvas->Scale(SineLeft, SineTop, SineRight, -SineTop);
    canvas->Line(SineLeft, 0, SineRight, 0);
    canvas->Line(0, -SineTop, 0, SineTop);
    beginCurve(*canvas, "sin");
    trace(*canvas, [](double x) { return std::sin(x); }, 0, 2 * Pi);
    return canvas;
}

// A level line across the whole canvas at y, in a frame from 0 to 10 (no y < 0).
std::unique_ptr<Canvas> level(double y)
{
    auto canvas = newCanvas();
    canvas->Scale(0, 10, 1, 0);
    beginCurve(*canvas, "level");
    trace(*canvas, [y](double) { return y; }, 0, 1);
    return canvas;
}

// An axis first (not played), then a low line across the canvas and a high one in the
// same frame.
std::unique_ptr<Canvas> lowThenHigh()
{
    auto canvas = newCanvas();
    canvas->Scale(0, 10, 1, 0);
    canvas->Line(0, 0.1f, 1, 0.1f);
    beginCurve(*canvas, "low");
    trace(*canvas, [](double) { return 2.0; }, 0, 1);
    beginCurve(*canvas, "high");
    trace(*canvas, [](double) { return 8.0; }, 0, 1);
    return canvas;
}

// The tangent from -3 to 3 in a frame of ±3 by ±4, traced in one chain as the plot
// traces it, across its poles.
std::unique_ptr<Canvas> joinedTangent()
{
    auto canvas = newCanvas();
    canvas->Scale(-3, 4, 3, -4);
    beginCurve(*canvas, "tan");
    traceCurve(*canvas, [](double t) { return QPointF(t, std::tan(t)); }, -3, 3, 0.0099);
    return canvas;
}

// A curve that rises almost upright by 6 at x = 0.25 and has a bump at x = 0.75, in a
// frame from 0 to 1 by -4 to 8.
double stepAndBump(double x)
{
    return 3 * std::tanh(200 * (x - 0.25)) + 4 * std::exp(-std::pow((x - 0.75) / 0.05, 2));
}

std::unique_ptr<Canvas> steepStep()
{
    auto canvas = newCanvas();
    canvas->Scale(0, 8, 1, -4);
    beginCurve(*canvas, "step");
    traceCurve(*canvas, [](double x) { return QPointF(x, stepAndBump(x)); }, 0, 1, 0.001);
    return canvas;
}

class Sound {
public:
    explicit Sound(const Canvas& canvas)
    {
        const QString path = dir_.filePath(QStringLiteral("graph.wav"));
        QString reason;
        written_ = quillon::ExportSound(canvas, path, &reason);
        if (written_)
            wav_ = readWav(path);
    }
    bool valid() const { return written_ && wav_.error.isEmpty(); }
    const WavFile& wav() const { return wav_; }
    Signal left() const { return {wav_.left, double(wav_.rate)}; }
    Signal right() const { return {wav_.right, double(wav_.rate)}; }
    // Both channels summed: the tone whatever its balance.
    Signal mono()
    {
        if (mono_.empty()) {
            for (std::size_t i = 0; i < wav_.left.size(); ++i)
                mono_.push_back(wav_.left[i] + wav_.right[i]);
        }
        return {mono_, double(wav_.rate)};
    }

private:
    QTemporaryDir dir_;
    bool written_ = false;
    WavFile wav_;
    std::vector<double> mono_;
};

// The silent stretches longer than 50 ms, in seconds, between sound on both sides.
std::vector<double> silences(const WavFile& wav)
{
    std::vector<double> found;
    std::size_t quietSince = 0;
    bool heard = false;
    for (std::size_t i = 0; i < wav.left.size(); ++i) {
        const bool quiet = std::fabs(wav.left[i]) < 1e-4 && std::fabs(wav.right[i]) < 1e-4;
        if (quiet)
            continue;
        const double length = double(i - quietSince) / wav.rate;
        if (heard && length > 0.05)
            found.push_back(length);
        heard = true;
        quietSince = i + 1;
    }
    return found;
}

} // namespace

class TestGraphSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndLength();
    void windingCurvesAreBounded_data();
    void windingCurvesAreBounded();
    void pitchFollowsHeight_data();
    void pitchFollowsHeight();
    void balanceFollowsX_data();
    void balanceFollowsX();
    void silenceWhereTheCurveIsOutside_data();
    void silenceWhereTheCurveIsOutside();
    void noiseWhileBelowTheAxis();
    void tickAtEachAxisCrossing();
    void pingAtEachMaximumAndMinimum();
    void overlaidCurvesPlayOneAfterAnother();
    void tonesStartAndStopWithoutClicks();
    void nothingToHearWritesNothing_data();
    void nothingToHearWritesNothing();
};

void TestGraphSound::headerAndLength()
{
    Sound sound(*sine());
    QVERIFY2(sound.valid(), qPrintable(sound.wav().error));
    QCOMPARE(sound.wav().format, 1);
    QCOMPARE(sound.wav().channels, 2);
    QCOMPARE(sound.wav().rate, 44100u);
    QCOMPARE(sound.wav().bits, 16);
    QCOMPARE(sound.wav().byteRate, 44100u * 4);
    // The curve spans 2π of the frame's 2π + 1 across: that share of 3 s.
    QVERIFY(std::fabs(sound.wav().seconds() - 2 * Pi * SineSecondsPerUnit) < 0.02);
}

void TestGraphSound::windingCurvesAreBounded_data()
{
    QTest::addColumn<int>("curves");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("speedUp"); // of the whole sound, beyond each curve's own
    QTest::newRow("one: 30 s") << 1 << 30.0 << 1.0;
    // Each in 30 s, with the pauses: 120.9 s in all, so twice as fast again.
    QTest::newRow("four overlaid: 60 s in all") << 4 << 60.0 << 120.9 / 60;
}

void TestGraphSound::windingCurvesAreBounded()
{
    QFETCH(int, curves);
    // 200 loops that go to and fro in x while drifting from the left edge to the right:
    // 32 widths of x, over 90 s at the usual pace.
    auto canvas = newCanvas();
    canvas->Scale(0, 1, 1, -1);
    for (int i = 0; i < curves; ++i) {
        beginCurve(*canvas, "winding");
        traceCurve(*canvas, [](double t) {
            return QPointF(0.05 + 0.9 * t + 0.04 * std::sin(400 * Pi * t), 0.9 * std::cos(400 * Pi * t));
        }, 0, 1, 1e-4);
    }
    QVERIFY(canvas->strokesComplete());
    QTEST(quillon::GraphScore(*canvas).speedUp(), "speedUp");
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    QFETCH(double, seconds);
    QVERIFY2(std::fabs(sound.wav().seconds() - seconds) < 0.05,
             qPrintable(QString::number(sound.wav().seconds())));
    // Sped up evenly: the balance still goes from left to right over each curve's time.
    const double curve = seconds * 30 / (30 * curves + 0.3 * (curves - 1));
    QVERIFY(sound.left().rms(0, 0.5) > 3 * sound.right().rms(0, 0.5));
    QVERIFY(sound.right().rms(curve - 0.5, curve) > 3 * sound.left().rms(curve - 0.5, curve));
    QVERIFY(sound.right().rms(seconds - 0.5, seconds) > 3 * sound.left().rms(seconds - 0.5, seconds));
}

void TestGraphSound::pitchFollowsHeight_data()
{
    QTest::addColumn<std::shared_ptr<Canvas>>("canvas");
    QTest::addColumn<double>("instant");
    QTest::addColumn<double>("hz");
    const auto sineAt = [](const char* name, double x) {
        QTest::newRow(name) << std::shared_ptr<Canvas>(sine()) << x * SineSecondsPerUnit
                            << pitchOf(std::sin(x), -SineTop, SineTop);
    };
    sineAt("sine rising, x = π/6", Pi / 6);
    sineAt("sine at its peak", Pi / 2);
    sineAt("sine falling, x = 5π/6", 5 * Pi / 6);
    // Time follows x: 3 s across the frame however steep the curve is before (above
    // y = 0, where no noise lies under the tone).
    QTest::newRow("the tangent past a pole, x = 1")
        << std::shared_ptr<Canvas>(joinedTangent()) << (1.0 + 3) / 6 * 3 << pitchOf(std::tan(1.0), -4, 4);
    QTest::newRow("after an upright step, on the bump's top")
        << std::shared_ptr<Canvas>(steepStep()) << 0.75 * 3 << pitchOf(stepAndBump(0.75), -4, 8);
    QTest::newRow("after an upright step, before the bump")
        << std::shared_ptr<Canvas>(steepStep()) << 0.5 * 3 << pitchOf(stepAndBump(0.5), -4, 8);
    QTest::newRow("near the bottom edge")
        << std::shared_ptr<Canvas>(level(0.5)) << 1.5 << pitchOf(0.5, 0, 10);
    QTest::newRow("near the top edge")
        << std::shared_ptr<Canvas>(level(9.5)) << 1.5 << pitchOf(9.5, 0, 10);
}

void TestGraphSound::pitchFollowsHeight()
{
    QFETCH(std::shared_ptr<Canvas>, canvas);
    QFETCH(double, instant);
    QFETCH(double, hz);
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    const double heard = sound.mono().pitch(instant - 0.015, instant + 0.015);
    QVERIFY2(std::fabs(heard - hz) < 0.02 * hz,
             qPrintable(QStringLiteral("heard %1 Hz, expected %2 Hz").arg(heard).arg(hz)));
}

void TestGraphSound::balanceFollowsX_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<double>("instant");
    QTest::addColumn<double>("x"); // where the curve is then, 0 left to 1 right
    QTest::newRow("start, at the left edge") << false << 0.05 << 0.05 / 3;
    QTest::newRow("middle") << false << 1.5 << 0.5;
    QTest::newRow("end, at the right edge") << false << 2.95 << 2.95 / 3;
    QTest::newRow("traced from the right: start") << true << 0.05 << 1 - 0.05 / 3;
    QTest::newRow("traced from the right: end") << true << 2.95 << 1 - 2.95 / 3;
}

void TestGraphSound::balanceFollowsX()
{
    QFETCH(bool, rightToLeft);
    QFETCH(double, instant);
    QFETCH(double, x);
    auto canvas = newCanvas();
    canvas->Scale(0, 10, 1, 0);
    beginCurve(*canvas, "level");
    traceCurve(*canvas, [rightToLeft](double t) { return QPointF(rightToLeft ? 1 - t : t, 5); },
               0, 1);
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    const double left = sound.left().rms(instant - 0.02, instant + 0.02);
    const double right = sound.right().rms(instant - 0.02, instant + 0.02);
    const double expected = std::sin(x * Pi / 2) / (std::sin(x * Pi / 2) + std::cos(x * Pi / 2));
    QVERIFY(left + right > 0.1);
    QVERIFY2(std::fabs(right / (left + right) - expected) < 0.03,
             qPrintable(QStringLiteral("right share %1, expected %2")
                            .arg(right / (left + right))
                            .arg(expected)));
}

void TestGraphSound::silenceWhereTheCurveIsOutside_data()
{
    QTest::addColumn<std::shared_ptr<Canvas>>("canvas");
    QTest::addColumn<std::vector<double>>("expected"); // seconds of each silence
    // The tangent from -3 to 3 in a frame of ±3 by ±4, each branch traced up to its pole:
    // it leaves at the top where tan x = 4 and comes back at the bottom π − 2·atan 4 later.
    // Turned on its side, x = tan y, it leaves at the right edge and comes back at the left.
    const double pole = (Pi - 2 * std::atan(4.0)) / 6 * 3;
    for (const bool sideways : {false, true}) {
        auto tangent = std::shared_ptr<Canvas>(newCanvas());
        if (sideways)
            tangent->Scale(-4, 3, 4, -3);
        else
            tangent->Scale(-3, 4, 3, -4);
        beginCurve(*tangent, "tan");
        const auto at = [sideways](double t) {
            return sideways ? QPointF(std::tan(t), t) : QPointF(t, std::tan(t));
        };
        traceCurve(*tangent, at, -3, -Pi / 2 - 0.005);
        traceCurve(*tangent, at, -Pi / 2 + 0.005, Pi / 2 - 0.005);
        traceCurve(*tangent, at, Pi / 2 + 0.005, 3);
        QTest::newRow(sideways ? "the poles of x = tan y" : "the tangent's poles")
            << tangent << std::vector<double>{pole, pole};
    }
    // The same tangent traced in one chain, as the plot traces it: the segment across each
    // pole joins the branches with a line from the top edge to the bottom one, which is
    // not the curve and is as silent as the rest of the way outside.
    QTest::newRow("the tangent joined across its poles")
        << std::shared_ptr<Canvas>(joinedTangent()) << std::vector<double>{pole, pole};
    // A unit circle whose top pokes out above y = 4: out of the picture along the chord
    // of √3 between the points where it leaves and comes back.
    auto circle = std::shared_ptr<Canvas>(newCanvas());
    circle->Scale(-4, 4, 4, -4);
    beginCurve(*circle, "circle");
    traceCurve(*circle, [](double t) { return QPointF(std::sin(t), 3.5 - std::cos(t)); }, 0,
               2 * Pi);
    QTest::newRow("a circle over the top edge")
        << circle << std::vector<double>{std::sqrt(3.0) / 8 * 3};
    // Two pieces drawn out from one vertex inside the picture, as the hyperbola's are: the
    // pen is lifted, and a short pause tells the pieces apart.
    auto vertex = std::shared_ptr<Canvas>(newCanvas());
    vertex->Scale(-4, 4, 4, -4);
    beginCurve(*vertex, "pieces");
    traceCurve(*vertex, [](double t) { return QPointF(t, t); }, 0, 3);
    traceCurve(*vertex, [](double t) { return QPointF(t, 2 - t); }, 0, 3);
    QTest::newRow("pieces from a vertex") << vertex << std::vector<double>{0.1};
}

void TestGraphSound::silenceWhereTheCurveIsOutside()
{
    QFETCH(std::shared_ptr<Canvas>, canvas);
    QFETCH(std::vector<double>, expected);
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    const std::vector<double> heard = silences(sound.wav());
    QCOMPARE(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i)
        QVERIFY2(std::fabs(heard[i] - expected[i]) < 0.1 * expected[i],
                 qPrintable(QStringLiteral("silence %1 s, expected %2 s").arg(heard[i]).arg(expected[i])));
}

void TestGraphSound::noiseWhileBelowTheAxis()
{
    Sound sound(*sine());
    QVERIFY(sound.valid());
    const auto roughnessAt = [&](double x) {
        const double t = x * SineSecondsPerUnit;
        return sound.mono().roughness(t - 0.02, t + 0.02);
    };
    // The tone alone is smooth at either height; the noise under y < 0 is not.
    QVERIFY(roughnessAt(3 * Pi / 2) > 4 * roughnessAt(Pi / 2));
    QVERIFY(roughnessAt(5 * Pi / 4) > 4 * roughnessAt(Pi / 4));
}

void TestGraphSound::tickAtEachAxisCrossing()
{
    // y = sin(x + 0.3) from 0 to 2π crosses the axis going down at π − 0.3 and going up
    // at 2π − 0.3.
    auto canvas = newCanvas();
    canvas->Scale(SineLeft, SineTop, SineRight, -SineTop);
    beginCurve(*canvas, "sin");
    trace(*canvas, [](double x) { return std::sin(x + 0.3); }, 0, 2 * Pi);
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    const auto tickLevel = [&](double t) { return sound.mono().level(3000, t, t + 0.008); };
    for (const double x : {Pi - 0.3, 2 * Pi - 0.3}) {
        const double t = x * SineSecondsPerUnit;
        const double at = tickLevel(t);
        QVERIFY2(at > 5 * tickLevel(t - 0.03) && at > 5 * tickLevel(t + 0.03),
                 qPrintable(QStringLiteral("x = %1: %2 against %3 before and %4 after")
                                .arg(x)
                                .arg(at)
                                .arg(tickLevel(t - 0.03))
                                .arg(tickLevel(t + 0.03))));
    }
    // Nowhere else: the tone never reaches 3 kHz.
    QVERIFY(tickLevel(Pi / 2 * SineSecondsPerUnit) < tickLevel((Pi - 0.3) * SineSecondsPerUnit) / 5);
}

void TestGraphSound::pingAtEachMaximumAndMinimum()
{
    // The default sine as its plot records it, with its key points.
    auto canvas = newCanvas();
    canvas->Scale(SineLeft, SineTop, SineRight, -SineTop);
    GraphDescription description{QStringLiteral("sin"), {}, std::nullopt, true};
    description.math = quillon::angleCurveMath(quillon::AngleCurve::Sine, 1, 1, 0, 0, 2 * Pi);
    canvas->beginGraph(description, true);
    trace(*canvas, [](double x) { return std::sin(x); }, 0, 2 * Pi);
    Sound sound(*canvas);
    QVERIFY(sound.valid());
    // A high ping at the maximum x = π/2, a low one at the minimum x = 3π/2, each of its
    // own pitch, beyond the curve's 220 to 1760 Hz.
    const auto level = [&](double hz, double x, double shift) {
        const double t = x * SineSecondsPerUnit + shift;
        return sound.mono().level(hz, t, t + 0.02);
    };
    for (const auto& [hz, at, other] : {std::tuple{2640.0, Pi / 2, 3 * Pi / 2}, std::tuple{165.0, 3 * Pi / 2, Pi / 2}}) {
        const double ping = level(hz, at, 0);
        QVERIFY2(ping > 5 * level(hz, at, -0.1) && ping > 5 * level(hz, other, 0),
                 qPrintable(QStringLiteral("%1 Hz: %2 against %3 before and %4 at the other")
                                .arg(hz)
                                .arg(ping)
                                .arg(level(hz, at, -0.1))
                                .arg(level(hz, other, 0))));
    }
}

void TestGraphSound::overlaidCurvesPlayOneAfterAnother()
{
    Sound sound(*lowThenHigh());
    QVERIFY(sound.valid());
    QVERIFY(std::fabs(sound.wav().seconds() - 6.3) < 0.02);
    const double low = pitchOf(2, 0, 10), high = pitchOf(8, 0, 10);
    QVERIFY(std::fabs(sound.mono().pitch(1.4, 1.6) - low) < 0.02 * low);
    QCOMPARE(sound.mono().rms(3.02, 3.28), 0.0);
    QVERIFY(std::fabs(sound.mono().pitch(4.7, 4.9) - high) < 0.02 * high);
}

void TestGraphSound::tonesStartAndStopWithoutClicks()
{
    // A low line stopping and a high one starting, each at the end of the canvas where one
    // channel carries all of it: no step between samples beyond the high tone's own slope.
    Sound sound(*lowThenHigh());
    QVERIFY(sound.valid());
    const double slope = 0.3 * 2 * Pi * pitchOf(8, 0, 10) / 44100;
    for (const std::vector<double>* channel : {&sound.wav().left, &sound.wav().right}) {
        double largest = 0;
        for (std::size_t i = 1; i < channel->size(); ++i)
            largest = std::max(largest, std::fabs((*channel)[i] - (*channel)[i - 1]));
        QVERIFY2(largest < 1.1 * slope, qPrintable(QString::number(largest)));
    }
}

void TestGraphSound::nothingToHearWritesNothing_data()
{
    QTest::addColumn<std::shared_ptr<Canvas>>("canvas");
    QTest::addColumn<QString>("reason");
    const QString nothing = QString::fromUtf8(quillon::messages::NothingToHear);
    auto axes = std::shared_ptr<Canvas>(newCanvas());
    axes->Scale(-1, 1, 1, -1);
    axes->Line(-1, 0, 1, 0);
    QTest::newRow("only axes") << axes << nothing;
    auto outside = std::shared_ptr<Canvas>(newCanvas());
    outside->Scale(-1, 1, 1, -1);
    beginCurve(*outside, "high");
    trace(*outside, [](double) { return 5.0; }, -1, 1);
    QTest::newRow("a curve wholly outside") << outside << nothing;
    auto cleared = std::shared_ptr<Canvas>(sine());
    cleared->Cls();
    QTest::newRow("cleared") << cleared << nothing;
    // A zigzag with more points than the canvas keeps: only part of it could be heard.
    auto crowded = std::shared_ptr<Canvas>(newCanvas());
    crowded->Scale(-1, 1, 1, -1);
    beginCurve(*crowded, "zigzag");
    crowded->Line(-1, 0, -1, 0);
    for (std::size_t i = 0; i <= Canvas::MaxStrokePoints; ++i)
        crowded->LineTo(i % 2 ? 0.5f : -0.5f, i % 2 ? 0.5f : -0.5f, qRgb(0, 0, 0));
    QVERIFY(!crowded->strokesComplete());
    QTest::newRow("more points than kept")
        << crowded << QString::fromUtf8(quillon::messages::TooManyPointsToHear);
}

void TestGraphSound::nothingToHearWritesNothing()
{
    QFETCH(std::shared_ptr<Canvas>, canvas);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.wav"));
    QString reason;
    QVERIFY(!quillon::ExportSound(*canvas, path, &reason));
    QTEST(reason, "reason");
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestGraphSound)
#include "tst_graph_sound.moc"
