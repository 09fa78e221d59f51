#include "catalog/plot_catalog.h"
#include "core/canvas.h"
#include "core/plot_procedure.h"
#include "func/expression.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quillon;

class IgnoredMessages : public MessageSink {
public:
    void showMessage(const QString&) override {}
};

// A million values of a typed formula in bulk; the goal is under 20 ms.
void evaluateMillion(benchmark::State& state)
{
    auto compiled = Expression::compile(QStringLiteral("x^2 - 2x + 1"), {QStringLiteral("x")});
    const Expression& f = std::get<Expression>(compiled);
    constexpr std::size_t Count = 1'000'000;
    std::vector<double> xs(Count), values(Count);
    for (std::size_t i = 0; i < Count; ++i)
        xs[i] = -1 + 4.0 * double(i) / Count;
    for (auto _ : state) {
        f.evaluate(xs.data(), values.data(), Count);
        benchmark::DoNotOptimize(values.data());
    }
}

// One press of the typed function's OK at the window's size; the goals are under 50 ms
// for sin(1/x) over −1…1 and under 1 ms for x^2.
void pressFunction(benchmark::State& state, const char* formula, const char* from, const char* to)
{
    const PlotKind& kind = *findPlot(u"func");
    const PlotInput input{{{QStringLiteral("txtExpr"), QString::fromUtf8(formula)},
                           {QStringLiteral("txtXMin"), QString::fromUtf8(from)},
                           {QStringLiteral("txtXMax"), QString::fromUtf8(to)}},
                          {}};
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

} // namespace

BENCHMARK(evaluateMillion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressFunction, sinOfOneOverX, "sin(1/x)", "-1", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressFunction, xSquared, "x^2", "-1", "3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressFunction, tangent, "tan(x)", "-5", "5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pressFunction, nestedExp, "exp(exp(exp(x)))", "-3", "3")->Unit(benchmark::kMillisecond);
