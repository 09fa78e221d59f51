#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

class QFile;

namespace quillon {

// The system's words for an error number.
QString systemReason(int error);

// How the kinds of file that are no regular one are named, and the sentence that says so
// (%1: the kind).
struct FileKindWords {
    const char* pipe;
    const char* device;
    const char* socket;
    const char* special;
    const char* sentence;
};

// Why a file of this mode is no regular file in those words (the system's for a folder),
// or nothing for a regular file.
std::optional<QString> whyNotRegular(mode_t mode, const FileKindWords& words);

// The same in the command line's words, e.g. "is a named pipe (FIFO), not a regular file".
std::optional<QString> whyNotRegular(mode_t mode);

// Why the file at path is no regular file, or nothing for a regular file and where there
// is none yet. The file is looked at, not opened: a named pipe is refused without waiting
// for a writer, a device without waking it.
std::optional<QString> whyNotRegularFile(const QString& path);

// Opens the regular file at path for reading; anything else is refused without waiting on
// it. On failure returns false and sets reason.
bool openRegularFile(QFile& file, const QString& path, QString* reason);

} // namespace quillon
