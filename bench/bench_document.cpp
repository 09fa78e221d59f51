#include "catalog/plot_catalog.h"
#include "core/plot/canvas.h"
#include "core/view/document_view.h"
#include "core/view/session_file.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

using namespace quillon;

const QSize WindowCanvas(PictureInteriorPixels, PictureInteriorPixels);

// Today's press of the default sine, straight through its plot.
void pressDirect(benchmark::State& state)
{
    Canvas canvas(WindowCanvas);
    SilentSink silent;
    const Press sine{QStringLiteral("frmSin"), {}, {}, {}};
    for (auto _ : state) {
        PlotState plotState;
        runPress(sine, PlotContext{plotState, canvas, silent, {}});
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

// The same press recorded in the window's document, then shown again by its replay, as
// undo and every change of the view show it.
void pressReplayed(benchmark::State& state)
{
    Canvas canvas(WindowCanvas);
    PlotState plotState;
    DocumentView view(canvas, plotState, runPress);
    SilentSink silent;
    const Press sine{QStringLiteral("frmSin"), {}, {}, {}};
    view.pressed(sine, runPress(sine, PlotContext{plotState, canvas, silent, {}}));
    for (auto _ : state) {
        view.setViewFrame(std::nullopt);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

// A budget that could be cancelled, as the window's changes have: their replays go to a
// canvas of their own first.
WorkBudget cancellable()
{
    return WorkBudget(WorkBudget::Unlimited, [](const WorkBudget&) { return true; });
}

// One step of the wheel with ten overlaid graphs on the canvas: the whole replay in the
// new frame. One frame of the screen is 16 ms. Argument 1: as the window replays it, with
// a budget that could be cancelled.
void zoomStepTenGraphs(benchmark::State& state)
{
    Canvas canvas(WindowCanvas);
    PlotState plotState;
    DocumentView view(canvas, plotState, runPress);
    WorkBudget budget = cancellable();
    if (state.range(0) == 1)
        view.setBudget(&budget);
    SilentSink silent;
    const char* const plots[] = {"frmSin", "frmCos", "frmTan", "frmCtg", "frmXmn",
                                 "frmAx",  "frmLogx", "frmYuan", "frmTuoYuan", "frmPaoWuXian"};
    bool first = true;
    for (const char* plot : plots) {
        const Press press{QLatin1String(plot), {}, {}, {!first, false}};
        view.pressed(press, runPress(press, PlotContext{plotState, canvas, silent, press.options}));
        first = false;
    }
    double factor = 0.8;
    for (auto _ : state) {
        view.zoom(factor, {0, 0});
        factor = 1 / factor; // in and out again, so the frame stays in range
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

// Opening a session of 1,000 presses: reading the file, running the presses for what
// each leaves the next, and showing the part since the last clear. Argument 1: within the
// command line's budget; 2: as the window opens it.
void openThousandPresses(benchmark::State& state)
{
    Session session;
    for (int i = 0; i < 1000; ++i) {
        const QString plot = QLatin1String(plotCatalog()[static_cast<std::size_t>(i) % 11].window);
        session.presses.push_back(Press{plot, {}, {}, {i % 10 != 0, false}});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.quillon"));
    QString reason;
    if (!SaveSession(session, path, &reason)) {
        state.SkipWithError("cannot write the session");
        return;
    }
    Canvas canvas(WindowCanvas);
    PlotState plotState;
    DocumentView view(canvas, plotState, runPress);
    SilentSink silent;
    for (auto _ : state) {
        // Each opening is a request of its own.
        WorkBudget budget = state.range(0) == 1 ? WorkBudget(DocumentWorkLimit) : cancellable();
        view.setBudget(state.range(0) == 0 ? nullptr : &budget);
        QString problem;
        const std::optional<Session> read = LoadSession(path, pressProblem, &problem);
        view.open(read->presses, read->view, silent);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

} // namespace

BENCHMARK(pressDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(pressReplayed)->Unit(benchmark::kMillisecond);
BENCHMARK(zoomStepTenGraphs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openThousandPresses)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
