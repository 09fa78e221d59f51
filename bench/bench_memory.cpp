#include "catalog/plot_catalog.h"
#include "core/canvas.h"
#include "core/plot_procedure.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>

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
