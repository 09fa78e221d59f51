#include "cli/plot_command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Lines, images and SVG need no display, so no GUI application either.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quillon::cli::run(QCoreApplication::arguments().mid(1), out, err);
}
