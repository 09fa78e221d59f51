#pragma once

#include "cli/request_flag.h"

#include <QString>

#include <optional>

class QTextStream;

namespace quillon::cli {

// At most this many frames, a GIF's, numbered files or a sheet's panels, for one call.
constexpr int MaxFrames = 1000;

// The flags of frames: --vary FIELD=FROM:TO:STEP (one picture per value of a field of the
// last plot) and --fps N (a GIF's speed).
const RequestFlag* findVaryFlag(const QString& word);

// The checks of those flags once every word is read, which make the frames: the texts of
// the varied fields in every frame, all the values of the first --vary with each of the
// next's, and so on; a sheet gets the last panel once for each frame instead. A usage
// error's message, or nothing.
std::optional<QString> checkVary(Request& request);

// Whether a picture's name numbers its files: one printf-style %d or %0Nd (N from 1 to 9).
bool isNumberedName(const QString& path);
// That name with the number put in.
QString numberedName(const QString& path, int number);

} // namespace quillon::cli
