#include "bench_fonts.h"

#include "catalog/plot_catalog.h"
#include "core/view/sheet_document.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

// The pages as the 作业 window previews them: its room is about 360 pixels high.
constexpr qreal PreviewDotsPerInch = 360 / 11.69;

Press press(const char* plot, std::map<QString, QString> texts = {})
{
    return {QLatin1String(plot), std::move(texts), {}, {}};
}

// One redraw of the 作业 window's preview: a six-panel sheet with its answer pages, the
// facts, angles in π, a step of π/6 and a reference curve, every page drawn again.
// The goal is under 100 ms.
void sheetPreviewSixPanels(benchmark::State& state)
{
    needFonts();
    SheetDocument sheet;
    const std::vector<Press> plots = {press("frmSin", {{QStringLiteral("txtA"), QStringLiteral("2")},
                                                       {QStringLiteral("txtW"), QStringLiteral("2")},
                                                       {QStringLiteral("txtFi"), QStringLiteral("60")}}),
                                      press("frmCos"), press("frmTan"), press("frmYuan"),
                                      press("frmTuoYuan"), press("frmShuangQuXian")};
    for (const Press& plot : plots)
        sheet.panels.push_back({{plot}, std::nullopt});
    sheet.grid = {2, 3};
    sheet.options = handoutOptions(false);
    sheet.options.title = QStringLiteral("函数的图像");
    sheet.options.nameLine = true;
    sheet.options.answers = true;
    sheet.options.choices = {true, true};
    sheet.options.marks.steps.x = readTickStep(QStringLiteral("π/6"));
    sheet.reference = press("frmSin");
    const SheetVoice quiet;
    for (auto _ : state) {
        QString reason;
        SheetFault fault = SheetFault::NotWritten;
        const auto pages = sheetPreview(sheet, runPress, PreviewDotsPerInch, &reason, &fault, quiet);
        if (!pages || pages->size() != 2) {
            state.SkipWithError("the sheet was not drawn");
            break;
        }
        benchmark::DoNotOptimize(pages->front().constBits());
    }
}

} // namespace

BENCHMARK(sheetPreviewSixPanels)->Unit(benchmark::kMillisecond);
