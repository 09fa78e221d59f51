/*
 * Points XDG_RUNTIME_DIR at a folder of the user's own when it is unset or empty, and leaves the
 * variable alone if a step fails.
 */
#include "core/desktop/runtime_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* account = getpwuid(geteuid());
    if (!account)
        return;
    const QByteArray path = QFile::encodeName(QDir::tempPath()) + "/runtime-" + account->pw_name;
    if (mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return;
    struct stat made {};
    // lstat does not follow links, so a symbolic link by this name is refused too.
    if (lstat(path.constData(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != geteuid()
        || (made.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}

} // namespace quillon
