/*
 * Tells regular files from folders, pipes, devices and sockets, and opens only regular ones. The
 * mode is checked by path before opening and again on the open descriptor, as the path may change
 * hands in between.
 */
#include "core/media/file_kind.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QString> whyNotRegular(mode_t mode, const FileKindWords& words)
{
    if (S_ISREG(mode))
        return std::nullopt;
    // A folder gets the system's own message, not the caller's sentence.
    if (S_ISDIR(mode))
        return systemReason(EISDIR);
    const char* kind = S_ISFIFO(mode)                    ? words.pipe
                       : S_ISCHR(mode) || S_ISBLK(mode) ? words.device
                       : S_ISSOCK(mode)                  ? words.socket
                                                         : words.special;
    return QString::fromUtf8(words.sentence).arg(QString::fromUtf8(kind));
}

std::optional<QString> whyNotRegular(mode_t mode)
{
    return whyNotRegular(mode, {"a named pipe (FIFO)", "a device", "a socket", "a special file",
                                "is %1, not a regular file"});
}

std::optional<QString> whyNotRegularFile(const QString& path)
{
    struct stat status {};
    // A path that cannot be looked at is not refused here; openRegularFile() then reports the
    // error from open().
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return whyNotRegular(status.st_mode);
}

bool openRegularFile(QFile& file, const QString& path, QString* reason)
{
    if (const std::optional<QString> why = whyNotRegularFile(path)) {
        *reason = *why;
        return false;
    }
    // Without waiting still, should a named pipe have taken the file's place meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemReason(errno);
        return false;
    }
    // Asks the descriptor, so the answer is about the very file that will be read.
    struct stat status {};
    std::optional<QString> why;
    if (::fstat(fd, &status) != 0)
        why = systemReason(errno);
    else
        why = whyNotRegular(status.st_mode);
    // A regular file reads alike either way; QFile expects reads that wait.
    const int flags = ::fcntl(fd, F_GETFL);
    // Only the non-blocking flag is cleared; the others are written back as read.
    if (!why && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        why = systemReason(errno);
    // Once this succeeds the QFile owns the descriptor and closes it; on any failure it is closed
    // below.
    if (!why && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        why = file.errorString();
    if (!why)
        return true;
    ::close(fd);
    *reason = *why;
    return false;
}

} // namespace quillon
