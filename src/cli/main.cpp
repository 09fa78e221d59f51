#include "cli/plot_command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Lines, images and SVG need no display, so no GUI application either.
    QCoreApplication app(argc, argv);
    // BMP and PNG are written by Qt's built-in writers; looking through the image-format
    // plugins first (and loading some) would take most of the run.
    QCoreApplication::setLibraryPaths({});
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quillon::cli::run(QCoreApplication::arguments().mid(1), out, err);
}
