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

QString programName()
{
    return QStringLiteral("Quillon");
}

void setProgramIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("quillon"));
    QCoreApplication::setApplicationName(QStringLiteral("quillon"));
    QCoreApplication::setApplicationVersion(programVersion());
    // No display name: Qt would add it to every window title.
    QGuiApplication::setDesktopFileName(applicationId());
}

} // namespace quillon
