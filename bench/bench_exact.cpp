#include "core/math/exact_text.h"
#include "core/math/graph_math.h"
#include "func/expression.h"
#include "func/func_math.h"

#include <benchmark/benchmark.h>

#include <QPointF>

#include <memory>
#include <vector>

namespace {

using namespace quillon;

// Reading a typed formula and its exact answers (the derivative, zeros, turns and their
// verified forms) over 400 traced points; the goal is under 20 ms.
void exactAnswers(benchmark::State& state, const char* text, double from, double to)
{
    for (auto _ : state) {
        auto compiled = Expression::compile(QString::fromUtf8(text), {QStringLiteral("x")});
        if (const auto* error = std::get_if<ExpressionError>(&compiled)) {
            state.SkipWithError(qPrintable(error->detail));
            return;
        }
        auto f = std::make_shared<const Expression>(std::move(std::get<Expression>(compiled)));
        std::vector<QPointF> chain;
        for (int i = 0; i <= 400; ++i) {
            const double x = from + (to - from) * i / 400;
            chain.emplace_back(x, (*f)(x));
        }
        const std::shared_ptr<const GraphMath> math = functionOfXMath(f, from, to, {chain});
        benchmark::DoNotOptimize(math->points.data());
    }
}

// The exact writer on values that have no exact form, the slowest it meets (every form is
// tried): a table's and a trace's values.
void writeValuesWithoutAForm(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(exactNumber(0.123456789 + i * 1e-3).size());
    }
}

} // namespace

BENCHMARK(writeValuesWithoutAForm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactAnswers, cubicWithRoots, "x^3-x^2-x", -2.0, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactAnswers, sinePlusOne, "sin(x)+1", 0.0, 6.283185307179586)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactAnswers, sineOfThreeX, "2sin(3x)", -6.283185307179586, 6.283185307179586)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exactAnswers, rootAndLogarithm, "sqrt(x)*ln(x+2)", -1.0, 4.0)->Unit(benchmark::kMillisecond);
