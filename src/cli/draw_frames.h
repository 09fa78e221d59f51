#pragma once

#include "cli/request.h"
#include "core/media/save_file.h"

#include <QString>

class QTextStream;

namespace quillon::cli {

// The frames a second of a GIF unless --fps is given.
inline constexpr int DefaultFps = 10;

// Draws the frames of --vary, each the request's document pressed with the last plot's
// varied fields as the frame has them, into one looping GIF or a numbered file each
// (counted from 1); where begins every message on err. Stops at the first frame that
// cannot be drawn or written; a GIF is then not written at all.
int drawFrames(const Request& request, QTextStream& err, const QString& where, Flush flush);

} // namespace quillon::cli
