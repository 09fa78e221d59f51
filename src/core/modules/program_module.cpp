/*
 * Finds a module's shared library among several folders, loads it and looks up one entry point by
 * symbol name. The candidate paths are tried in order, and the first library that loads ends the
 * search, whether or not it has the symbol. A failure comes back as a null entry with a sentence
 * ready to show, so callers need not know which step went wrong.
 */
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

} // namespace

QStringList moduleCandidates(const QString& name)
{
    const QDir program(programDir());
    QStringList paths = {program.filePath(name),
                         program.filePath(QStringLiteral(QUILLON_MODULES_FROM_PROGRAM "/") + name)};
    for (const QString& path : QCoreApplication::libraryPaths())
        paths << QDir(path).filePath(name);
    return paths;
}

QString moduleMissing(const QString& name, const QString& what)
{
    return QStringLiteral("找不到%1模块 %2。").arg(what, name);
}

QString moduleNotLoaded(const QString& name, const QString& what, const QString& error)
{
    return QStringLiteral("%1模块 %2 不能载入：%3").arg(what, name, error);
}

ModuleEntry programModuleEntry(const QString& name, const QString& what, const char* symbol,
                               QString* reason)
{
    // Stands only if no candidate turns up; a module that is found but unusable replaces it with a
    // more exact reason.
    QString failure = moduleMissing(name, what);
    for (const QString& candidate : moduleCandidates(name)) {
        QLibrary library(candidate);
        // Kept loaded: the engines it hands out live until the process ends.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (library.load()) {
            if (const ModuleEntry entry = library.resolve(symbol))
                return entry;
            failure = QStringLiteral("%1模块 %2 不完整，缺少 %3。").arg(what, name, QLatin1String(symbol));
            break;
        }
        // The candidate has no suffix, which QLibrary supplies when loading, so the check on disk
        // adds it here. Without such a file the next folder is tried.
        if (QFileInfo::exists(candidate + QStringLiteral(".so"))) {
            // Found, but a library it needs is missing: the loader's words name it.
            failure = moduleNotLoaded(name, what, library.errorString());
            break;
        }
    }
    if (reason)
        *reason = failure;
    return nullptr;
}

} // namespace quillon
