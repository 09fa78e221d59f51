#include "cli/plot_command.h"

#include "cli/batch.h"
#include "cli/draw_request.h"
#include "cli/help.h"
#include "cli/request_parser.h"
#include "core/desktop/program_identity.h"
#include "core/desktop/runtime_folder.h"

#include <QFileDevice>
#include <QGuiApplication>
#include <QTextStream>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <initializer_list>

namespace quillon::cli {

namespace {

// Past this many workers a batch of small pictures goes no faster: they wait on the disk.
constexpr int MaxBatchWorkers = 8;

// Under a limit on its address space each worker's heap and stack count against it: there
// the jobs run one at a time, as one job's memory is what such a limit is set for.
int batchWorkers()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return 1;
    return std::min(QThread::idealThreadCount(), MaxBatchWorkers);
}

// The help and the version go to standard output, which may be a closed pipe or a full disk.
int printed(QTextStream& out, QTextStream& err, const char* what)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return Written;
    const auto* device = qobject_cast<const QFileDevice*>(out.device());
    err << "quillon-plot: the " << what << " could not be written: "
        << (device ? device->errorString() : QStringLiteral("write error")) << '\n';
    return Refused;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool errIsTerminal)
{
    Request request;
    QString error;
    if (!parseRequest(arguments, &request, &error)) {
        err << "quillon-plot: " << error << '\n'
            << Synopsis << "Try 'quillon-plot --help' for more information.\n";
        return BadUsage;
    }
    if (request.help) {
        printHelp(out);
        return printed(out, err, "help");
    }
    if (request.version) {
        out << "quillon-plot " << programVersion() << '\n';
        return printed(out, err, "version");
    }
    if (request.batch)
        return runBatch(*request.batch, err, errIsTerminal, batchWorkers());
    return draw(request, err, QStringLiteral("quillon-plot: "), Flush::First);
}

std::unique_ptr<QCoreApplication> application(int& argc, char** argv, const QStringList& arguments)
{
    if (!needsFonts(arguments))
        return std::make_unique<QCoreApplication>(argc, argv);
    quillon::provideRuntimeFolder();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

bool anyOption(const QStringList& arguments, std::initializer_list<const char*> options)
{
    for (const QString& word : arguments) {
        for (const char* option : options) {
            if (word == QLatin1String(option) || word.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

} // namespace

bool needsFonts(const QStringList& arguments)
{
    // A sheet's captions, the ticks' numbers, the legend and the key points' labels, and
    // the grid, spaced as the ticks' numbers are; a session may ask for them.
    return anyOption(arguments, {"--sheet", "--ticks", "--grid", "--distinct", "--key-points", "--open"});
}

bool paintsInParallel(const QStringList& arguments)
{
    // The marks are laid over the canvas's picture in fills of the whole image, which the
    // raster engine splits; a session may bring them; a batch's jobs draw side by side.
    return anyOption(arguments, {"--ticks", "--grid", "--distinct", "--key-points", "--open", "--batch"});
}

} // namespace quillon::cli
