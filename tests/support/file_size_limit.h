#pragma once

#include <QtGlobal>

#include <sys/resource.h>

class QProcess;

namespace quillon::test {

// The largest file this process may write, in bytes, while the object lives, with the
// signal that a longer write raises ignored: the write fails with EFBIG instead, as on
// a full disk. Raising the limit back needs no privilege.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*handler_)(int) = nullptr;
};

// The same limit for the program that process starts, and for it only.
void limitFileSize(QProcess& process, qint64 bytes);

} // namespace quillon::test
