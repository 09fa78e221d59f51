#pragma once

#include "cli/request.h"
#include "core/plot/canvas.h"

#include <QTextStream>

namespace quillon::cli {

// Writes what --points and --table ask for of the canvas: the key points of its graphs
// and the table of values of the last one, as CSV, to the file named or, for "-", to
// standard output. False, having said why after where, when one cannot be written.
bool writeMathFiles(const Request& request, const Canvas& canvas, QTextStream& err, const QString& where);

} // namespace quillon::cli
