#include "core/desktop/program_identity.h"

#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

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

void carryOverEarlierSettings()
{
    QSettings settings;
    if (!settings.allKeys().isEmpty())
        return;
    const QSettings earlier(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                + QStringLiteral("/Unknown Organization/Quillon.conf"),
                            QSettings::IniFormat);
    for (const QString& key : earlier.allKeys())
        settings.setValue(key, earlier.value(key));
}

} // namespace quillon
