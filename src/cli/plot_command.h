#pragma once

#include "cli/draw_request.h"

#include <QStringList>

#include <memory>

class QCoreApplication;
class QTextStream;

namespace quillon::cli {

// The whole of quillon-plot: the words after the program's name in, the exit status
// out. Help goes to out; messages and usage errors go to err; a long batch shows its
// progress there when it is a terminal.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err,
        bool errIsTerminal = false);

// Whether the words ask for what sets text (a sheet's captions), which needs a GUI
// application for its fonts.
bool needsFonts(const QStringList& arguments);
// Whether such a run paints pictures that Qt's raster engine may split over its pool of
// threads, which must then be started before anything is drawn (see keepPaintingThreads):
// the marks laid over a canvas, a session's, a batch's. A plain picture, a sheet, a sound,
// a tactile page or a braille view is drawn in one thread.
bool paintsInParallel(const QStringList& arguments);

// The application a run of these words needs: lines, images, SVG and PDF need no display,
// so no GUI application either; the captions of a sheet need fonts, which come with one on
// the offscreen platform.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv, const QStringList& arguments);

} // namespace quillon::cli
