#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace quillon {

// When a saved file's contents are flushed to the disk: before it replaces the old one,
// for a file saved on its own; or when the system gets to it, for the many files of a
// batch, where a flush each would take most of the time.
enum class Flush { First, Later };

// Opens a new, unnamed file beside path, lets write fill it and puts it in place of path,
// replacing a file of that name only once every byte is written: every write to the disk
// is checked, whether or not the writer notices a failure. A symbolic link is followed:
// its target is replaced and the link kept. An existing file keeps its mode; a named
// pipe, device, socket or folder is refused and left as it is. Nothing is left behind on
// failure. write returns false and may set the reason when it cannot finish. On failure
// returns false and sets reason (for a failed write, the system's).
bool saveFile(const QString& path, QString* reason,
              const std::function<bool(QIODevice&, QString*)>& write, Flush flush = Flush::First);

// Why saveFile would refuse to replace what is at path (a named pipe, a device, a socket
// or a folder, a link followed), in the same words; nothing when it is a regular file or
// not there. For a writer that opens the file itself, such as a printer's.
std::optional<QString> whyNotReplaced(const QString& path);

} // namespace quillon
