// Whole-process figures: quillon-plot, a bare QtGui program, gnuplot and matplotlib each
// start, draw the default sine (0 to 360 degrees, 629 steps) into a 196 x 196 picture,
// write it and exit, with their peak memory; a batch
// of 200 sines from one quillon-plot run beside one gnuplot script writing the same; the
// six-panel sheet beside gnuplot's multiplot; and the main window from its start to its
// first painted frame beside a bare Qt window with the same controls. Every iteration spawns the
// program and waits for it, so start-up and library loading count.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& outputDir()
{
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("quillon_bench_process: mkdtemp");
            std::exit(1);
        }
        return fs::path(pattern);
    }();
    return dir;
}

// Runs the command with its output and messages discarded, in this environment and the
// settings given; true when it exited with status 0. peakKiB, when given, is the
// process's peak resident memory.
bool run(const std::vector<std::string>& command, const std::vector<std::string>& settings = {},
         long* peakKiB = nullptr)
{
    std::vector<std::string> environment(settings);
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    if (peakKiB)
        *peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runEach(benchmark::State& state, const std::vector<std::string>& command,
             const fs::path& output, const std::vector<std::string>& settings = {})
{
    if (!output.empty())
        fs::remove(output);
    long peak = 0;
    if (!run(command, settings, &peak) || !(output.empty() || fs::exists(output))) {
        state.SkipWithError("the program failed or wrote no picture");
        return;
    }
    for (auto _ : state) {
        long kiB = 0;
        if (!run(command, settings, &kiB)) {
            state.SkipWithError("the program failed");
            break;
        }
        peak = std::max(peak, kiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}

void quillonPlot(benchmark::State& state, const char* extension)
{
    const fs::path output = outputDir() / (std::string("quillon.") + extension);
    runEach(state, {QUILLON_PLOT, "-o", output.string(), "sin"}, output);
}

// A program that links QtGui alone and draws the same polyline into a PNG.
void barePlot(benchmark::State& state)
{
    const fs::path output = outputDir() / "bare.png";
    runEach(state, {BARE_PLOT, output.string()}, output);
}

// The same sine as a PNG at twice the size, anti-aliased.
void quillonPlotTwice(benchmark::State& state)
{
    const fs::path output = outputDir() / "quillon-2x.png";
    runEach(state, {QUILLON_PLOT, "--scale", "2", "-o", output.string(), "sin"}, output);
}

// The README's six-graph sheet with its answer key, as a PDF a teacher prints.
void quillonSheetWithAnswers(benchmark::State& state)
{
    const fs::path output = outputDir() / "sheet.pdf";
    runEach(state,
            {QUILLON_PLOT, "--sheet", "2x3", "--title", "函数的图像", "--name-line", "--answers",
             "-o", output.string(), "sin", "txtA=2", "txtW=2", "txtFi=30", "//", "cos", "--",
             "sin", "--overlay", "//", "power", "//", "exp", "//", "circle", "txtR=3", "//",
             "ellipse", "txtA=5", "txtB=4"},
            output);
}

// The same six graphs on one titled A4 page, no answer key: what gnuplot's multiplot draws.
std::vector<std::string> sheetCommand(const fs::path& output)
{
    return {QUILLON_PLOT, "--sheet", "2x3", "--title", "函数的图像", "-o", output.string(), "sin",
            "txtA=2", "txtW=2", "txtFi=30", "//", "cos", "--", "sin", "--overlay", "//", "power",
            "//", "exp", "//", "circle", "txtR=3", "//", "ellipse", "txtA=5", "txtB=4"};
}

void quillonSheet(benchmark::State& state)
{
    const fs::path output = outputDir() / "sheet-plain.pdf";
    runEach(state, sheetCommand(output), output);
}

// 600 sines overlaid, more points than the canvas keeps, as SVG: every curve a vector.
void quillonManyToSvg(benchmark::State& state)
{
    const fs::path output = outputDir() / "many.svg";
    std::vector<std::string> command{QUILLON_PLOT, "-o", output.string(), "sin"};
    for (int i = 1; i < 600; ++i)
        command.insert(command.end(), {"--", "sin", "txtA=" + std::to_string(i % 7 + 1), "--overlay"});
    runEach(state, command, output);
}

// The default sine as a 60-frame GIF at 400 x 400, its phase running round the circle.
void quillonGif(benchmark::State& state)
{
    const fs::path output = outputDir() / "phase.gif";
    runEach(state, {QUILLON_PLOT, "--size", "400", "--vary", "txtFi=0:354:6", "-o", output.string(), "sin"},
            output);
}

// Starts the program on the offscreen platform with Qt's painting log on and reads its
// standard error up to the line that reports the main window's first flush to the
// screen, then ends it. Returns false when it exits before showing a frame.
bool startToFirstFrame(const char* path)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen",
                                            "QT_LOGGING_RULES=qt.widgets.painting=true"};
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "QT_", 3) != 0)
            environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program(path);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    bool shown = false;
    if (error == 0) {
        FILE* log = fdopen(pipeEnds[0], "r");
        char line[4096];
        while (!shown && std::fgets(line, sizeof line, log))
            shown = std::strstr(line, "Flushing QRegion") && std::strstr(line, "\"frmMain\"");
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::fclose(log);
    } else {
        close(pipeEnds[0]);
    }
    return shown;
}

// gnuplot's multiplot of six panels on an A4 page as PDF, the sheet's counterpart.
std::vector<std::string> multiplotCommand(const fs::path& output)
{
    return {"gnuplot", "-e",
            "set terminal pdfcairo size 21cm,29.7cm; set output '" + output.string() +
                "'; set samples 629; set xzeroaxis; set yzeroaxis; "
                "set multiplot layout 3,2 title 'sheet'; "
                "plot [0:2*pi] 2*sin(2*x+pi/6) notitle; plot [0:2*pi] cos(x) notitle, sin(x) notitle; "
                "plot [-3:3] x**2 notitle; "
                "plot [-3:3] exp(x) notitle; set parametric; "
                "plot [0:2*pi] 3*cos(t), 3*sin(t) notitle; "
                "plot [0:2*pi] 5*cos(t), 4*sin(t) notitle; unset multiplot"};
}

void gnuplotSheet(benchmark::State& state)
{
    const fs::path output = outputDir() / "gnuplot-sheet.pdf";
    runEach(state, multiplotCommand(output), output);
}

std::vector<std::string> gnuplotCommand(const fs::path& output)
{
    return {"gnuplot", "-e",
            "set terminal png size 196,196; set output '" + output.string() +
                "'; set samples 629; set xzeroaxis; set yzeroaxis; "
                "plot [0:2*pi] sin(x) notitle"};
}

void gnuplot(benchmark::State& state)
{
    const fs::path output = outputDir() / "gnuplot.png";
    runEach(state, gnuplotCommand(output), output);
}

// quillon-plot's run, gnuplot's of the same and the floor under both, a program that links
// QtGui alone and does the least of the same, started in turn in each iteration (the
// counters gnuplot_ms and bare_ms): paired, the machine's load weighs on all three alike.
void inTurn(benchmark::State& state, const std::vector<std::string>& quillon,
            const std::vector<std::string>& gnuplot, const std::vector<std::string>& bare)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](const std::vector<std::string>& command, double* seconds) {
        const Clock::time_point start = Clock::now();
        const bool ran = run(command);
        *seconds += std::chrono::duration<double>(Clock::now() - start).count();
        return ran;
    };
    double gnuplotSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        double quillonSeconds = 0;
        if (!timed(gnuplot, &gnuplotSeconds) || !timed(bare, &bareSeconds) || !timed(quillon, &quillonSeconds)) {
            state.SkipWithError("a program failed");
            break;
        }
        state.SetIterationTime(quillonSeconds);
    }
    state.counters["gnuplot_ms"] = benchmark::Counter(gnuplotSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// The sheet, gnuplot's multiplot, and a bare program writing the sheet's title and one line
// into an A4 PDF.
void sheetInTurn(benchmark::State& state)
{
    inTurn(state, sheetCommand(outputDir() / "sheet-turn.pdf"), multiplotCommand(outputDir() / "gnuplot-turn.pdf"),
           {BARE_PDF, (outputDir() / "bare.pdf").string()});
}

// The default sine as a PNG, gnuplot's, and the bare program drawing the same polyline.
void pictureInTurn(benchmark::State& state)
{
    inTurn(state, {QUILLON_PLOT, "-o", (outputDir() / "quillon-turn.png").string(), "sin"},
           gnuplotCommand(outputDir() / "gnuplot-turn.png"), {BARE_PLOT, (outputDir() / "bare-turn.png").string()});
}

void matplotlib(benchmark::State& state)
{
    const fs::path output = outputDir() / "matplotlib.png";
    // Debian's interpreter, which has python3-matplotlib, whatever python3 the PATH finds.
    runEach(state,
            {"/usr/bin/python3", "-c",
             "import sys, numpy, matplotlib\n"
             "matplotlib.use('Agg')\n"
             "import matplotlib.pyplot as plt\n"
             "x = numpy.arange(629) * 0.01\n"
             "fig = plt.figure(figsize=(1.96, 1.96), dpi=100)\n"
             "plt.plot(x, numpy.sin(x), color='black', linewidth=1)\n"
             "fig.savefig(sys.argv[1])\n",
             output.string()},
            output);
}

constexpr int BatchJobs = 200;

// quillon-plot --batch: one job per sine, A = 1 to 200, each its own default-size PNG.
void quillonBatch(benchmark::State& state)
{
    const fs::path list = outputDir() / "batch.txt";
    {
        std::ofstream out(list);
        for (int a = 1; a <= BatchJobs; ++a)
            out << "-o " << (outputDir() / ("batch-" + std::to_string(a) + ".png")).string()
                << " sin txtA=" << a << '\n';
    }
    runEach(state, {QUILLON_PLOT, "--batch", list.string()},
            outputDir() / ("batch-" + std::to_string(BatchJobs) + ".png"));
}

// gnuplot writing the same 200 pictures from one script.
void gnuplotBatch(benchmark::State& state)
{
    const fs::path script = outputDir() / "batch.gp";
    {
        std::ofstream out(script);
        out << "set terminal png size 196,196\nset samples 629\nset xzeroaxis\nset yzeroaxis\n";
        for (int a = 1; a <= BatchJobs; ++a)
            out << "set output '"
                << (outputDir() / ("gnuplot-" + std::to_string(a) + ".png")).string()
                << "'\nplot [0:2*pi] " << a << "*sin(x) notitle\n";
    }
    runEach(state, {"gnuplot", script.string()},
            outputDir() / ("gnuplot-" + std::to_string(BatchJobs) + ".png"));
}

// The main window on the offscreen platform, from the start to its first painted frame,
// and in the same iteration the bare window with the same controls it is measured
// against (the counter bare_ms): paired, the machine's load weighs on both alike.
void windowStart(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double bare = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool bareShown = startToFirstFrame(BARE_WINDOW);
        const Clock::time_point between = Clock::now();
        const bool shown = startToFirstFrame(QUILLON);
        const Clock::time_point end = Clock::now();
        if (!bareShown || !shown) {
            state.SkipWithError("a window showed no frame");
            break;
        }
        bare += seconds(between - start);
        state.SetIterationTime(seconds(end - between));
    }
    state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
}

// The console table, then each program's time as a multiple of quillon-plot's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a log of make bench stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // With repetitions the median, which follows the single runs, is the figure kept.
        for (const Run& run : reports) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "median"))
                continue;
            milliseconds_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            for (const char* counter : {"bare", "gnuplot"}) {
                if (const auto found = run.counters.find(std::string(counter) + "_ms"); found != run.counters.end())
                    milliseconds_[run.run_name.function_name + "/" + counter] = found->second;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double bmp = figure("process/quillon-plot/bmp");
        const double png = figure("process/quillon-plot/png");
        if (bmp > 0 && png > 0) {
            std::printf("\nWhole process, default sine at 196 x 196, real time per run:\n"
                        "  %-26s %10s %14s %14s\n",
                        "", "ms", "/ quillon BMP", "/ quillon PNG");
            for (const char* name : {"process/quillon-plot/bmp", "process/quillon-plot/png",
                                     "process/quillon-plot/pdf", "process/gnuplot/png",
                                     "process/matplotlib/png"}) {
                if (const double ms = figure(name); ms > 0)
                    std::printf("  %-26s %10.1f %14.1f %14.1f\n", name, ms, ms / bmp, ms / png);
            }
        }
        if (const double bare = figure("process/bare-qtgui/png"); bare > 0 && png > 0)
            std::printf("\nquillon-plot's PNG: %.2f times a bare QtGui program drawing the same "
                        "polyline (goal: at most 1.05)\n", png / bare);
        if (const double pdf = figure("process/quillon-plot/pdf"); pdf > 0 && png > 0)
            std::printf("\nThe same plot as PDF: %.2f times the PNG run\n", pdf / png);
        if (const double twice = figure("process/quillon-plot/png-2x"); twice > 0 && png > 0)
            std::printf("The same plot as a 2x anti-aliased PNG: %.2f times the PNG run (goal: "
                        "at most 2)\n", twice / png);
        if (const double sheet = figure("process/quillon-plot/sheet-with-answers"); sheet > 0)
            std::printf("Six-graph sheet with its answer pages as PDF: %.1f ms (goal: under "
                        "100 ms)\n", sheet);
        if (const double sheet = figure("process/quillon-plot/sheet"),
            multiplot = figure("process/gnuplot/sheet-pdf");
            sheet > 0 && multiplot > 0)
            std::printf("Six-panel sheet, one page: quillon-plot %.1f ms, gnuplot multiplot %.1f ms, gnuplot / quillon-plot = "
                        "%.2f (goal: at least 2)\n", sheet, multiplot, multiplot / sheet);
        if (const double sheet = figure("sheet/in-turn"), multiplot = figure("sheet/in-turn/gnuplot"),
            floor = figure("sheet/in-turn/bare");
            sheet > 0 && multiplot > 0 && floor > 0)
            std::printf("The same, started in turn: quillon-plot %.1f ms, gnuplot %.1f ms, gnuplot / quillon-plot = "
                        "%.2f; a bare QtGui program writing the title into an A4 PDF %.1f ms, gnuplot / bare = %.2f\n",
                        sheet, multiplot, multiplot / sheet, floor, multiplot / floor);
        if (const double turn = figure("png/in-turn"), gnuplot = figure("png/in-turn/gnuplot"),
            bare = figure("png/in-turn/bare");
            turn > 0 && gnuplot > 0 && bare > 0)
            std::printf("The default sine as a PNG, started in turn: quillon-plot %.1f ms, %.2f times the bare QtGui "
                        "program (%.1f ms; goal: at most 1.05); gnuplot %.1f ms, gnuplot / quillon-plot = %.2f "
                        "(goal: at least 2)\n",
                        turn, turn / bare, bare, gnuplot, gnuplot / turn);
        if (const double many = figure("process/quillon-plot/600-sines-svg"); many > 0)
            std::printf("600 overlaid sines as SVG: %.1f ms (goal: under 1000 ms)\n", many);
        if (const double gif = figure("process/quillon-plot/60-frame-gif"); gif > 0)
            std::printf("The default sine as a 60-frame GIF at 400 px: %.1f ms (goal: under 1000 ms)\n", gif);
        const double batch = figure("batch/quillon-plot");
        const double gnuplot = figure("batch/gnuplot");
        if (batch > 0 && gnuplot > 0)
            std::printf("\nBatch of %d sines: quillon-plot %.1f ms (%.2f ms a job), gnuplot "
                        "%.1f ms (%.2f ms a job): gnuplot / quillon-plot = %.1f\n",
                        BatchJobs, batch, batch / BatchJobs, gnuplot, gnuplot / BatchJobs,
                        gnuplot / batch);
        if (const double start = figure("window/first-frame"); start > 0)
            std::printf("\nMain window, start to first painted frame: %.1f ms\n", start);
        if (const double start = figure("window/first-frame"), bare = figure("window/first-frame/bare");
            start > 0 && bare > 0)
            std::printf("Main window: %.2f times a bare Qt window with the same controls, started "
                        "in turn (%.1f ms; goal: at most 1.1)\n", start / bare, bare);
    }

    // A run's time in milliseconds, or 0 when it did not run.
    double figure(const std::string& name) const
    {
        const auto found = milliseconds_.find(name);
        return found == milliseconds_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> milliseconds_;
};

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    const auto each = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    };
    each(benchmark::RegisterBenchmark("process/quillon-plot/bmp", quillonPlot, "bmp"));
    each(benchmark::RegisterBenchmark("process/quillon-plot/png", quillonPlot, "png"));
    each(benchmark::RegisterBenchmark("process/quillon-plot/pdf", quillonPlot, "pdf"));
    each(benchmark::RegisterBenchmark("process/bare-qtgui/png", barePlot));
    each(benchmark::RegisterBenchmark("process/quillon-plot/png-2x", quillonPlotTwice));
    each(benchmark::RegisterBenchmark("process/quillon-plot/sheet-with-answers", quillonSheetWithAnswers));
    each(benchmark::RegisterBenchmark("process/quillon-plot/sheet", quillonSheet));
    each(benchmark::RegisterBenchmark("process/quillon-plot/600-sines-svg", quillonManyToSvg));
    each(benchmark::RegisterBenchmark("process/quillon-plot/60-frame-gif", quillonGif));
    each(benchmark::RegisterBenchmark("process/gnuplot/png", gnuplot));
    each(benchmark::RegisterBenchmark("process/matplotlib/png", matplotlib));
    each(benchmark::RegisterBenchmark("batch/quillon-plot", quillonBatch));
    each(benchmark::RegisterBenchmark("batch/gnuplot", gnuplotBatch));
    each(benchmark::RegisterBenchmark("process/gnuplot/sheet-pdf", gnuplotSheet));
    // Timed by hand: each iteration starts the other programs too.
    for (const auto& [name, paired] : {std::pair{"sheet/in-turn", sheetInTurn}, std::pair{"png/in-turn", pictureInTurn}})
        benchmark::RegisterBenchmark(name, paired)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
    benchmark::RegisterBenchmark("window/first-frame", windowStart)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(outputDir());
    return 0;
}
