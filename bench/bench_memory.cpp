#include "bench_fonts.h"
#include "catalog/plot_catalog.h"
#include "core/plot/canvas.h"
#include "core/sound/graph_sound.h"
#include "core/plot/plot_procedure.h"
#include "core/media/sheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace quillon;

class IgnoredMessages : public MessageSink {
public:
    void showMessage(const QString&) override {}
};

// Bytes the heap has handed out, mapped blocks included.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Job {
    const char* command;
    PlotInput input;
};

// The process's resident memory, and the most it has had since peakReset, in MB.
double residentMB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

double resident() { return residentMB("VmRSS:"); }
double peakResident() { return residentMB("VmHWM:"); }

// After handing the heap's free memory back, so that what is resident is what is in use.
void peakReset()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The presses on a fresh canvas of that size and plot state, the first drawing its own
// frame and the rest overlaid, in turn; nullptr when one is refused.
std::unique_ptr<Canvas> drawnOver(const std::vector<Job>& presses, int count, int size = PictureInteriorPixels)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    IgnoredMessages messages;
    PlotState plotState;
    for (int i = 0; i < count; ++i) {
        const Job& press = presses[std::size_t(i) % presses.size()];
        const PlotOptions options{i > 0, false};
        if (!findPlot(QString::fromLatin1(press.command))
                 ->plot(press.input, PlotContext{plotState, *canvas, messages, options}))
            return nullptr;
    }
    return canvas;
}

// A session on the window's canvas: the first press draws its own frame, count - 1 more
// go over it with overlay on, in turn. Reports how much the heap grew over the session
// at its end and at its peak, in MB.
void overlaySession(benchmark::State& state, const std::vector<Job>& presses, int count)
{
    for (auto _ : state) {
        const double before = heapInUse();
        double peak = before;
        {
            Canvas canvas(QSize(PictureInteriorPixels, PictureInteriorPixels));
            IgnoredMessages messages;
            PlotState plotState;
            for (int i = 0; i < count; ++i) {
                const Job& press = presses[std::size_t(i) % presses.size()];
                const PlotOptions options{i > 0, false};
                if (!findPlot(QString::fromLatin1(press.command))
                         ->plot(press.input, PlotContext{plotState, canvas, messages, options})) {
                    state.SkipWithError("a press was refused");
                    return;
                }
                peak = std::max(peak, heapInUse());
            }
            state.counters["kept_MB"] = (heapInUse() - before) / 1e6;
            state.counters["strokesComplete"] = canvas.strokesComplete();
        }
        state.counters["peak_MB"] = (peak - before) / 1e6;
    }
}

} // namespace

// A long session of sines, one over the other.
BENCHMARK_CAPTURE(overlaySession, sines2000, std::vector<Job>{{"sin", {}}}, 2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// A sine of 977,000 segments as tall as the canvas, so that nearly every segment moves
// the trace by a visible step and its point is kept; then the same again over it.
BENCHMARK_CAPTURE(overlaySession, sineNearTheSegmentCapTwice,
                  std::vector<Job>{{"sin", {{{"txtEndAngle", "560000"}, {"txtA", "4000"}}, {}}}},
                  2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

namespace {

// A 5x8 sheet on A3 of 40 sines at the largest canvas: how far the resident memory rose
// over writing it, in MB. The panels are drawn one at a time as the sheet is written.
void sheetOfFortyAt4096(benchmark::State& state)
{
    needFonts();
    const std::vector<Job> sine{{"sin", {}}};
    for (auto _ : state) {
        QTemporaryDir dir;
        peakReset();
        const double before = resident();
        const SheetPanels panels{40, [&](std::size_t) { return drawnOver(sine, 1, 4096); }};
        QString reason;
        if (!ExportSheet(panels, SheetGrid{5, 8}, *sheetPage(QStringLiteral("a3")),
                         dir.filePath(QStringLiteral("sheet.pdf")), &reason)) {
            state.SkipWithError(qPrintable(reason));
            return;
        }
        state.counters["peak_MB"] = peakResident() - before;
    }
}

// The same 40 canvases held at once, as a sheet that draws every panel before it writes
// them would: what drawing one at a time saves.
void fortyCanvasesAt4096HeldAtOnce(benchmark::State& state)
{
    const std::vector<Job> sine{{"sin", {}}};
    for (auto _ : state) {
        peakReset();
        const double before = resident();
        std::vector<std::unique_ptr<Canvas>> canvases;
        for (int i = 0; i < 40; ++i)
            canvases.push_back(drawnOver(sine, 1, 4096));
        state.counters["peak_MB"] = peakResident() - before;
    }
}

// The window's canvas with count sines overlaid, each winding (W = 100) so that its own
// sound is cut to the 30 s a curve has: how far the resident memory rose while the sound
// was made, how long the sound lasts, and the time its layout takes on the window's thread
// (the rest is rendered on a thread of its own).
void soundOfOverlaidSines(benchmark::State& state, int count, const char* endAngle)
{
    const std::vector<Job> fast{{"sin", {{{"txtW", "100"}, {"txtEndAngle", endAngle}}, {}}}};
    const std::unique_ptr<Canvas> canvas = drawnOver(fast, count);
    if (!canvas || whyNotAudible(*canvas)) {
        state.SkipWithError("the canvas cannot be heard");
        return;
    }
    for (auto _ : state) {
        peakReset();
        const double before = resident();
        const auto start = std::chrono::steady_clock::now();
        const GraphScore score(*canvas);
        const std::chrono::duration<double, std::milli> layout = std::chrono::steady_clock::now() - start;
        const SoundSamples samples = score.render();
        state.counters["peak_MB"] = peakResident() - before;
        state.counters["layout_ms"] = layout.count();
        state.counters["seconds"] = double(samples.size()) / SoundChannels / SoundRate;
    }
}

} // namespace

BENCHMARK(sheetOfFortyAt4096)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fortyCanvasesAt4096HeldAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1);
// 40 whole turns of 0 to 360 degrees; 1,000 of a quarter turn, few points each so that
// the canvas keeps every one.
BENCHMARK_CAPTURE(soundOfOverlaidSines, fortyFast, 40, "360")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(soundOfOverlaidSines, thousandFast, 1000, "90")->Unit(benchmark::kMillisecond)->Iterations(1);
