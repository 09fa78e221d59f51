// The presentation window's figures: one slider step with ten graphs on a 1000 × 1000
// view, from the value to the painted frame (at most 8 ms), and opening the window
// (under 100 ms).
#include "app/program_dialogs.h"
#include "shell/canvas_view.h"
#include "shell/frm_main.h"
#include "shell/presentation_window.h"
#include "shell/slider_panel.h"
#include "shell/slider_row.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>

namespace {

using namespace quillon;

// The main window with ten overlaid graphs, the sine first.
void pressTen(frmMain& main)
{
    const char* const plots[] = {"frmSin", "frmCos", "frmTan", "frmCtg", "frmXmn",
                                 "frmAx",  "frmLogx", "frmYuan", "frmTuoYuan", "frmPaoWuXian"};
    bool first = true;
    for (const char* plot : plots) {
        main.press(Press{QLatin1String(plot), {}, {}, {!first, false}});
        first = false;
    }
}

void sliderStepTenGraphs(benchmark::State& state)
{
    frmMain main(programDialogs());
    main.show();
    pressTen(main);
    PresentationWindow* present = main.showPresentation();
    // The view, not the window, is 1000 × 1000.
    const QSize border = present->view()->size() - present->view()->contentsRect().size();
    present->resize(present->size() + QSize(1000, 1000) + border - present->view()->size());
    QApplication::processEvents();
    present->sliders()->choose(0);
    QSlider* slider = present->sliders()->row(QStringLiteral("txtA"))->slider();
    int step = 1;
    for (auto _ : state) {
        slider->setValue(slider->value() + step);
        step = -step;
        present->view()->repaint();
    }
    state.counters["view_px"] = present->canvas().Image().width();
    // The main window's own replay waits for the events in hand; it is not part of the step.
    QApplication::processEvents();
}

void openPresentation(benchmark::State& state)
{
    frmMain main(programDialogs());
    main.show();
    main.press(Press{QStringLiteral("frmSin"), {}, {}, {}});
    QApplication::processEvents();
    for (auto _ : state) {
        PresentationWindow* present = main.showPresentation();
        present->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        delete present;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(sliderStepTenGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(openPresentation)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
