#include "core/modules/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace quillon {
namespace {

QString programDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // A test or a fuzzer without an application object.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QStringList candidates(const QString& name)
{
    const QDir program(programDir());
    QStringList paths = {program.filePath(name),
                         program.filePath(QStringLiteral(QUILLON_MODULES_FROM_PROGRAM "/") + name)};
    for (const QString& path : QCoreApplication::libraryPaths())
        paths << QDir(path).filePath(name);
    return paths;
}

} // namespace

ModuleEntry programModuleEntry(const QString& name, const QString& what, const char* symbol,
                               QString* reason)
{
    QString failure = QStringLiteral("找不到%1模块 %2。").arg(what, name);
    for (const QString& candidate : candidates(name)) {
        QLibrary library(candidate);
        // Kept loaded: the engines it hands out live until the process ends.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (library.load()) {
            if (const ModuleEntry entry = library.resolve(symbol))
                return entry;
            failure = QStringLiteral("%1模块 %2 不完整，缺少 %3。").arg(what, name, QLatin1String(symbol));
            break;
        }
        if (QFileInfo::exists(candidate + QStringLiteral(".so"))) {
            // Found, but a library it needs is missing: the loader's words name it.
            failure = QStringLiteral("%1模块 %2 不能载入：%3").arg(what, name, library.errorString());
            break;
        }
    }
    if (reason)
        *reason = failure;
    return nullptr;
}

} // namespace quillon
