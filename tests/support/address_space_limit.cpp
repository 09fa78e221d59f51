#include "support/address_space_limit.h"

#include <QProcess>

#include <sys/resource.h>

namespace quillon::test {

void limitAddressSpace(QProcess& process, qint64 bytes)
{
    // Between fork and exec: calls to the system only.
    process.setChildProcessModifier([bytes] {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_AS, &limit);
    });
}

} // namespace quillon::test
