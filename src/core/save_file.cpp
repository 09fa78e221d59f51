#include "core/save_file.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quillon {
namespace {

// QSaveFile, which flushes the file before it renames it.
bool saveFlushed(const QString& path, QString* reason,
                 const std::function<bool(QIODevice&, QString*)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!write(file, reason)) {
        if (file.error() == QFileDevice::NoError) {
            file.cancelWriting();
            return false;
        }
        // The writer only learns that a write failed. Committing flushes the rest, which
        // tells the system's reason (a full disk), and after a failed write it never
        // replaces the old file.
        file.commit();
        *reason = file.errorString();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

// The same steps without the flush, and with as few calls to the system as there can
// be: the contents are made in memory, written to a new file beside path in one go and
// renamed over it.
bool saveUnflushed(const QString& path, QString* reason,
                   const std::function<bool(QIODevice&, QString*)>& write)
{
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    if (!write(contents, reason))
        return false;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray& bytes = contents.data();
    const auto systemFailure = [reason] {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = target + '.' + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return systemFailure();
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temporary.constData());
            errno = error;
            return systemFailure();
        }
        done += wrote;
    }
    if (::close(fd) != 0 || std::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        return systemFailure();
    }
    return true;
}

} // namespace

bool saveFile(const QString& path, QString* reason,
              const std::function<bool(QIODevice&, QString*)>& write, Flush flush)
{
    return flush == Flush::First ? saveFlushed(path, reason, write)
                                 : saveUnflushed(path, reason, write);
}

} // namespace quillon
