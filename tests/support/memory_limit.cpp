/*
 * Caps what a child program may use, choosing at compile time between sanitizer options in its
 * environment and an address space limit.
 */
#include "support/memory_limit.h"

#include "support/address_space_limit.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quillon::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

} // namespace

void limitMemory(QProcess& process, int megabytes)
{
    if (UnderAddressSanitizer) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList options = environment.value(QStringLiteral("ASAN_OPTIONS"))
                                  .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // Put after options already set, since the last of a repeated option counts.
        options << QStringLiteral("quarantine_size_mb=0")
                << QStringLiteral("hard_rss_limit_mb=%1").arg(megabytes);
        environment.insert(QStringLiteral("ASAN_OPTIONS"), options.join(QLatin1Char(':')));
        // Replaces the whole environment, so variables set on process earlier are lost.
        process.setProcessEnvironment(environment);
        return;
    }
    // Widened before the shift: 2048 megabytes are 2^31 bytes, too many for an int.
    limitAddressSpace(process, static_cast<qint64>(megabytes) << 20);
}

} // namespace quillon::test
