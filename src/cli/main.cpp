#include "cli/plot_command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <new>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QCoreApplication> app = quillon::cli::application(argc, argv, arguments);
    // BMP and PNG are written by Qt's built-in writers; looking through the image-format
    // plugins first (and loading some) would take most of the run.
    QCoreApplication::setLibraryPaths({});
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        return quillon::cli::run(QCoreApplication::arguments().mid(1), out, err,
                                 isatty(STDERR_FILENO) != 0);
    } catch (const std::bad_alloc&) {
        std::fputs("quillon-plot: out of memory\n", stderr);
        return 1;
    }
}
