#include "catalog/plot_catalog.h"
#include "core/access/trace_point.h"
#include "core/math/curve_calculus.h"
#include "core/math/monotonicity.h"
#include "core/plot/plot_state.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

// The derivative of a typed quartic and its table of monotonicity, from reading it
// exactly to the table's text; the goal is under 20 ms.
void derivativeAndMonotonicity(benchmark::State& state)
{
    for (auto _ : state) {
        QString reason;
        const std::optional<CurveCalculus> curve =
            CurveCalculus::of({"x^4-2*x^2+x/2", -2, 2}, ExactStyle::Plain, &reason);
        if (!curve) {
            state.SkipWithError(qPrintable(reason));
            return;
        }
        benchmark::DoNotOptimize(curve->derivativeEquation().size());
        benchmark::DoNotOptimize(monotonicityOf(*curve).table().size());
    }
}

// One step of the trace point along a curve among ten with its tangent following: the
// stops of the curve it is on, the tangent at the new x and its words; the goal is
// under 8 ms.
void tangentFollowsTracePoint(benchmark::State& state)
{
    Canvas canvas(QSize(PictureInteriorPixels, PictureInteriorPixels));
    PlotState plotState;
    SilentSink silent;
    for (int k = 0; k < 10; ++k) {
        const Press press{QStringLiteral("frmFunc"),
                          {{QStringLiteral("txtExpr"), QStringLiteral("x^3/%1 - x").arg(k + 1)}},
                          {},
                          {k > 0, false}};
        runPress(press, PlotContext{plotState, canvas, silent, press.options});
    }
    const std::size_t graph = 4;
    const GraphMath& math = *canvas.graphs()[graph].description.math;
    const std::optional<CurveCalculus> curve = CurveCalculus::of(math.branches.front(), math.xStyle, nullptr);
    if (!curve) {
        state.SkipWithError("no exact module");
        return;
    }
    std::size_t stop = 0;
    for (auto _ : state) {
        const std::vector<QPointF> stops = traceStops(canvas, graph);
        stop = (stop + 1) % stops.size();
        const double x = snapped(canvas.worldAt(stops[stop]).x(), math.xStyle);
        if (curve->tangentProblem(x).isEmpty())
            benchmark::DoNotOptimize(curve->tangentAt(x).said.size());
    }
}

} // namespace

BENCHMARK(derivativeAndMonotonicity)->Unit(benchmark::kMillisecond);
BENCHMARK(tangentFollowsTracePoint)->Unit(benchmark::kMillisecond);
