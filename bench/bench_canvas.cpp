#include "core/access/braille_view.h"
#include "core/access/tactile.h"
#include "core/plot/canvas.h"
#include "core/sound/graph_sound.h"
#include "core/sound/speech.h"
#include "core/media/sheet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using quillon::Canvas;


// One default sine: 629 short segments inside the canvas.
void drawSine(benchmark::State& state)
{
    Canvas canvas(QSize(196, 196));
    canvas.Scale(-0.5f, 4.14159265f, 6.78318531f, -4.14159265f);
    for (auto _ : state) {
        canvas.Cls();
        canvas.Line(0, 0, 0.01f, static_cast<float>(std::sin(0.01)));
        for (float t = 0; t <= 6.2831855f; t += 0.01f)
            canvas.LineTo(t, static_cast<float>(std::sin(static_cast<double>(t))), 0);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 629);
}
BENCHMARK(drawSine);

// A million segments of a curve whose amplitude dwarfs the frame: nearly all of them
// lie above or below the interior, and the steep ones at its zero crossings cut through.
void drawMillionMostlyOutside(benchmark::State& state)
{
    constexpr int Segments = 1'000'000;
    std::vector<float> ys(Segments);
    for (int i = 0; i < Segments; ++i)
        ys[i] = static_cast<float>(1e30 * std::sin(i * 0.01));
    Canvas canvas(QSize(196, 196));
    canvas.Scale(-0.5f, 4.14159265f, 6.78318531f, -4.14159265f);
    for (auto _ : state) {
        canvas.Cls();
        float x = 0;
        for (const float y : ys) {
            canvas.LineTo(x, y, 0);
            x += 6.0f / Segments;
        }
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * Segments);
}
BENCHMARK(drawMillionMostlyOutside)->Unit(benchmark::kMillisecond);

// The default sine with its axes, as its plot draws it.
void drawSine(Canvas& canvas)
{
    canvas.Scale(-0.5f, 4.14159265f, 6.78318531f, -4.14159265f);
    canvas.Line(-0.5f, 0, 6.78318531f, 0);
    canvas.Line(0, -4.14159265f, 0, 4.14159265f);
    canvas.beginGraph({QStringLiteral("正弦函数"), quillon::Formula(QStringLiteral("y = sin(x)")), std::nullopt}, true);
    canvas.Line(0, 0, 0.01f, static_cast<float>(std::sin(0.01)));
    for (float t = 0; t <= 6.2831855f; t += 0.01f)
        canvas.LineTo(t, static_cast<float>(std::sin(static_cast<double>(t))), 0);
}

// The sound of the default sine, its axes left out: about 2.6 s of 44.1 kHz stereo; with
// its spoken introduction (espeak-ng) when range(0) is 1.
void soundOfSine(benchmark::State& state)
{
    Canvas canvas(QSize(196, 196));
    drawSine(canvas);
    quillon::SoundOptions options;
    options.speak = state.range(0) == 1;
    // The sound leaves out what cannot be spoken; the speech module must be there.
    QString why;
    if (options.speak && !quillon::speak(QStringLiteral("正弦函数"), &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    for (auto _ : state) {
        const quillon::SoundSamples samples = quillon::graphSound(canvas, options);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(soundOfSine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The default sine for touch, as an A4 SVG, and as the braille view: liblouis translates
// every label.
void tactileSine(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("touch.svg"));
    Canvas canvas(QSize(196, 196));
    drawSine(canvas);
    const QPageLayout page = *quillon::sheetPage(QStringLiteral("a4"));
    for (auto _ : state) {
        QString reason;
        if (!quillon::ExportTactile(canvas, {}, page, path, &reason))
            state.SkipWithError(qPrintable(reason));
    }
}
BENCHMARK(tactileSine)->Unit(benchmark::kMillisecond);

void brailleViewOfSine(benchmark::State& state)
{
    Canvas canvas(QSize(196, 196));
    drawSine(canvas);
    for (auto _ : state) {
        QString reason;
        const std::optional<QString> text =
            quillon::brailleView(canvas, quillon::DefaultBrailleCells, {}, &reason);
        if (!text) {
            state.SkipWithError(qPrintable(reason));
            break;
        }
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(brailleViewOfSine)->Unit(benchmark::kMillisecond);

void saveBitmap(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qd.bmp"));
    Canvas canvas(QSize(196, 196));
    canvas.Line(0, 0, 2940, 2940);
    for (auto _ : state) {
        QString reason;
        if (!quillon::SavePicture(canvas.Image(), path, &reason))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(saveBitmap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
