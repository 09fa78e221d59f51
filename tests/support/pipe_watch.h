#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

namespace quillon::test {

// A named pipe made at path, with a thread waiting at one end of it: whatever opens the
// other end is let through at once instead of waiting for ever, so that a test of code
// that should never open the pipe fails rather than hangs; the watch tells whether
// anything did.
class PipeWatch {
public:
    enum class End { Reading, Writing }; // the end the thread waits at

    PipeWatch(const QString& path, End end);
    ~PipeWatch();
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool made() const { return made_; }
    bool opened() const { return opened_; }

private:
    QByteArray path_;
    End end_;
    bool made_ = false;
    std::atomic<bool> opened_{false};
    std::atomic<bool> leaving_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace quillon::test
