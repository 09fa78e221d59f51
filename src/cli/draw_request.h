#pragma once

#include "cli/request.h"
#include "core/media/picture_export.h"

#include <QString>

class QTextStream;

namespace quillon::cli {

// Exit statuses of quillon-plot.
inline constexpr int Written = 0;
inline constexpr int Refused = 1; // a plot refused its input, or the file could not be written
inline constexpr int BadUsage = 2;

// A warning on err when the picture's text cannot be shown for want of fonts: it would be
// empty boxes. The picture is written all the same.
void warnOfMissingText(QTextStream& err, const QString& where);

// Draws the request and writes its file; where begins every message on err.
int draw(const Request& request, QTextStream& err, const QString& where, Flush flush);

// Says on err, after where, that the request's file could not be written and why: a
// picture, a session or a braille view.
void reportNotSaved(QTextStream& err, const QString& where, const Request& request,
                    const QString& reason);

} // namespace quillon::cli
