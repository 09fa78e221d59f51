#include "func/relation_drawing.h"
#include "func/relation_reader.h"
#include "func/relation_solver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

// A relation decided, traced and hatched at 1000 × 1000 pixels, as a press draws it.
// Goals: the folium x³ + y³ = 3xy over −3…3 under 50 ms, the disc x² + y² ≤ 4 shaded
// under 30 ms, sin²x + cos²x < 1 shown empty under 1 s.
void drawRelation(benchmark::State& state, const char* text, double low, double high, bool empty)
{
    auto read = readRelation(QString::fromUtf8(text));
    if (const auto* error = std::get_if<RelationError>(&read)) {
        state.SkipWithError(qPrintable(error->expression.detail));
        return;
    }
    const Relation& relation = std::get<Relation>(read);
    const RelationFrame frame{low, high, low, high, 1000, 1000};
    for (auto _ : state) {
        const RelationPicture picture = solveRelation(relation, frame);
        std::size_t strokes = hatching(picture, frame).size();
        for (const auto& curve : picture.curves)
            strokes += chains(curve).size();
        if (!picture.undecided.empty() || (strokes == 0) != empty) {
            state.SkipWithError("not the picture expected");
            return;
        }
        benchmark::DoNotOptimize(strokes);
    }
}

} // namespace

BENCHMARK_CAPTURE(drawRelation, folium, "x³ + y³ = 3xy", -3, 3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawRelation, disc, "x² + y² ≤ 4", -5, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawRelation, identity, "sin²x + cos²x < 1", -5, 5, true)->Unit(benchmark::kMillisecond);
