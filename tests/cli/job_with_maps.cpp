// Runs a quillon-plot job in this process, as the program does, then writes the
// process's own map of loaded files (/proc/self/maps) to standard output: what the job
// loaded, whether linked or opened later. The job's messages go to standard error; the
// status is the job's.
#include "cli/plot_command.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QCoreApplication> app = quillon::cli::application(argc, argv, arguments);
    // As the program, which looks through none of Qt's plug-in folders once it has started:
    // only where the test puts the program's modules.
    QCoreApplication::setLibraryPaths(qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts));
    QString said;
    QTextStream out(&said);
    QTextStream err(stderr);
    const int status = quillon::cli::run(arguments, out, err, false);
    err.flush();
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray map = maps.readAll();
    std::fwrite(map.constData(), 1, static_cast<std::size_t>(map.size()), stdout);
    return status;
}
