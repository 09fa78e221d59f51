/*
 * Times batch evaluation of one compiled quadratic; compiling it and filling the inputs come
 * before the timed loop.
 */
#include "func/expression.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quillon;

// A million values of a typed formula; the goal is under 20 ms.
void evaluateMillion(benchmark::State& state)
{
    auto compiled = Expression::compile(QStringLiteral("x^2 - 2x + 1"), {QStringLiteral("x")});
    if (const auto* error = std::get_if<quillon::ExpressionError>(&compiled)) {
        state.SkipWithError(qPrintable(error->detail));
        return;
    }
    // Refers into compiled, which must therefore outlive the loop.
    const Expression& f = std::get<Expression>(compiled);
    constexpr std::size_t Count = 1'000'000;
    std::vector<double> xs(Count), values(Count);
    // Even steps of 4/Count from -1 up to, but not reaching, 3: i = 500,000 gives 1.
    for (std::size_t i = 0; i < Count; ++i)
        xs[i] = -1 + 4.0 * double(i) / Count;
    for (auto _ : state) {
        f.evaluate(xs.data(), values.data(), Count);
        benchmark::DoNotOptimize(values.data());
    }
}

} // namespace

BENCHMARK(evaluateMillion)->Unit(benchmark::kMillisecond);
