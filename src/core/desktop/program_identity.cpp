#include "core/desktop/program_identity.h"

#include <QGuiApplication>

namespace quillon {

// Both come from the build (cmake/Identity.cmake), which names the installed files too.
QString applicationId()
{
    return QStringLiteral(QUILLON_APPLICATION_ID);
}

QString programVersion()
{
    return QStringLiteral(QUILLON_VERSION);
}

void setProgramIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("quillon"));
    QCoreApplication::setApplicationName(QStringLiteral("quillon"));
    QCoreApplication::setApplicationVersion(programVersion());
    // Window titles stay as they are: Qt adds the display name to a title without it.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    QGuiApplication::setDesktopFileName(applicationId());
}

} // namespace quillon
