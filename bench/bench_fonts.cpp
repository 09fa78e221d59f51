/*
 * Starts a QGuiApplication unless the process already has one.
 */
#include "bench_fonts.h"

#include <QGuiApplication>

void needFonts()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since app keeps references to argc and argv.
    static int argc = 1;
    static char name[] = "quillon_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}
