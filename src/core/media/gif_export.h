#pragma once

#include "core/media/save_file.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace quillon {

// The frames a second an animated GIF may be shown at: its delays are counted in
// hundredths of a second, and viewers hold shorter ones longer.
inline constexpr int MaxGifFps = 50;

// Writes an animated GIF that loops for ever, count frames shown fps times a second:
// frame(i) draws frame i when it is needed (every frame the size of the first), so only
// one is held at a time, or gives nothing when it cannot be drawn, having said why, and
// then nothing is written. A frame of at most 256 colours keeps them exactly; one of more
// is reduced to 256. A file of that name is replaced only once the new one is complete.
// On failure returns false and sets reason (empty when a frame could not be drawn).
bool ExportGif(std::size_t count, const std::function<std::optional<QImage>(std::size_t)>& frame,
               int fps, const QString& path, QString* reason, Flush flush = Flush::First);

} // namespace quillon
