#include "catalog/plot_catalog.h"
#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

class IgnoredMessages : public MessageSink {
public:
    void showMessage(const QString&) override {}
};

// One press of OK through the catalog, on a fresh plot state and the window's canvas.
void press(benchmark::State& state, const char* command, const PlotInput& input)
{
    const PlotKind& kind = *findPlot(QString::fromLatin1(command));
    Canvas canvas(QSize(PictureInteriorPixels, PictureInteriorPixels));
    IgnoredMessages messages;
    for (auto _ : state) {
        PlotState plotState;
        if (!kind.plot(input, PlotContext{plotState, canvas, messages, PlotOptions{}})) {
            state.SkipWithError("the press was refused");
            break;
        }
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}

PlotInput texts(std::map<QString, QString> given, QString option = {})
{
    return PlotInput{std::move(given), std::move(option)};
}

void pressDefaults(benchmark::State& state, const char* command)
{
    press(state, command, PlotInput{});
}

} // namespace

BENCHMARK_CAPTURE(pressDefaults, sin, "sin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, cos, "cos")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, tan, "tan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, cot, "cot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, power, "power")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, exp, "exp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, log, "log")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, circle, "circle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, ellipse, "ellipse")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, hyperbola, "hyperbola")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressDefaults, parabola, "parabola")->Unit(benchmark::kMillisecond);

// The slowest press of the property test's run: a tangent over 5,400 radians, 540,000
// segments mostly inside the canvas.
BENCHMARK_CAPTURE(press, tanFromMinus309851Degrees, "tan",
                  texts({{"txtStartAngle", "-309850.96374036081"}}))
    ->Unit(benchmark::kMillisecond);
// The run's press with the most segments, 999,898, just short of the cap; drawn here
// with overlay off, so into its own frame.
BENCHMARK_CAPTURE(press, logNearTheSegmentCap, "log",
                  texts({{"txtM", "2.5e7"},
                         {"txtMax", "9999.99"},
                         {"txtMin", "1"},
                         {"txtN", "38.123008918510024"}}))
    ->Unit(benchmark::kMillisecond);
// The slowest of a longer run (60,000 presses, another seed): a parabola's two passes of
// nearly 500,000 segments each.
BENCHMARK_CAPTURE(press, parabolaNearTheSegmentCap, "parabola",
                  texts({{"txtMin", "5. -3\t"}, {"txtMax", " 1e8\t"}, {"txtP2", "1e"}}, "Option1"))
    ->Unit(benchmark::kMillisecond);

// The typed function, sampled adaptively: sin(1/x) over −1…1 (the goal is under 50 ms),
// x^2 (under 1 ms), the tangent's poles and a nested exponential.
BENCHMARK_CAPTURE(press, funcSinOfOneOverX, "func",
                  texts({{"txtExpr", "sin(1/x)"}, {"txtXMin", "-1"}, {"txtXMax", "1"}}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press, funcXSquared, "func", texts({{"txtExpr", "x^2"}}))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press, funcTangent, "func",
                  texts({{"txtExpr", "tan(x)"}, {"txtXMin", "-5"}, {"txtXMax", "5"}}))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(press, funcNestedExp, "func",
                  texts({{"txtExpr", "exp(exp(exp(x)))"}, {"txtXMin", "-3"}, {"txtXMax", "3"}}))
    ->Unit(benchmark::kMillisecond);
