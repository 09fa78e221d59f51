#include "cli/plot_command.h"
#include "core/media/painting.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's GLib event loop, set up in every thread Qt starts, aborts the program when an
    // allocation fails, as GLib does; the program has no use for it, so Qt's own loop
    // runs instead.
    qputenv("QT_NO_GLIB", "1");
    try {
        const std::unique_ptr<QCoreApplication> app = quillon::cli::application(argc, argv, arguments);
        // Only jobs whose pictures Qt's raster engine splits over its threads start them.
        if (quillon::cli::paintsInParallel(arguments))
            quillon::needPaintingThreads("quillon-plot");
        // BMP and PNG are written by Qt's built-in writers; looking through the image-format
        // plugins first (and loading some) would take most of the run.
        QCoreApplication::setLibraryPaths({});
        QTextStream out(stdout);
        QTextStream err(stderr);
        return quillon::cli::run(QCoreApplication::arguments().mid(1), out, err,
                                 isatty(STDERR_FILENO) != 0);
    } catch (const std::bad_alloc&) {
        std::fputs("quillon-plot: out of memory\n", stderr);
        return 1;
    }
}
