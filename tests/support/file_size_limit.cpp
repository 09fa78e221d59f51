/*
 * Lowers the largest file size a process may write, for this process while an object lives or for
 * a child between fork and exec.
 */
#include "support/file_size_limit.h"

#include <QProcess>

#include <csignal>

namespace quillon::test {
namespace {

void setLimit(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The hard limit goes back as it was read, so the soft one can rise again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &before_);
    // Taken before setLimit, which ignores the signal too and would hide the earlier handler.
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    setLimit(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
}

// Limits and ignored signals both outlast exec, so the started program inherits them.
void limitFileSize(QProcess& process, qint64 bytes)
{
    // Between fork and exec: calls to the system only.
    process.setChildProcessModifier([bytes] { setLimit(bytes); });
}

} // namespace quillon::test
