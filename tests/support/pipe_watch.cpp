#include "support/pipe_watch.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::test {

PipeWatch::PipeWatch(const QString& path, End end) : path_(QFile::encodeName(path)), end_(end)
{
    made_ = ::mkfifo(path_.constData(), 0600) == 0;
    if (!made_)
        return;
    thread_ = std::thread([this] {
        const int fd = ::open(path_.constData(), (end_ == End::Reading ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
        if (fd < 0) {
            done_ = true;
            return;
        }
        if (!leaving_)
            opened_ = true;
        // A writer is read to its end, so that it never writes into a pipe no one reads.
        char bytes[4096];
        while (end_ == End::Reading && ::read(fd, bytes, sizeof bytes) > 0) {
        }
        ::close(fd);
        done_ = true;
    });
}

PipeWatch::~PipeWatch()
{
    if (!made_)
        return;
    leaving_ = true;
    // The other end, opened without waiting, lets the thread go while it waits there.
    while (!done_) {
        const int fd = ::open(path_.constData(),
                              (end_ == End::Reading ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fd >= 0)
            ::close(fd);
    }
    thread_.join();
    ::unlink(path_.constData());
}

} // namespace quillon::test
