#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The entry point `symbol` of the program's module `name` (e.g. "quillon-speech"), which
// is loaded on the first call and stays loaded: it sits beside the program in a build
// tree, in its installed module folder, or in one of Qt's library paths. Null when it is
// not found, cannot be loaded or lacks the symbol; reason then says so in the program's
// words, naming `what` ("朗读").
using ModuleEntry = void (*)();
// Where the module `name` may be: beside the program (a build tree), in its installed
// folder, and in Qt's library paths.
QStringList moduleCandidates(const QString& name);

// The program's words when a module is not there, and when it is but does not load (error:
// the loader's reason, which names the library missing).
QString moduleMissing(const QString& name, const QString& what);
QString moduleNotLoaded(const QString& name, const QString& what, const QString& error);

ModuleEntry programModuleEntry(const QString& name, const QString& what, const char* symbol,
                               QString* reason);

// The engine a module's factory symbol (`extern "C" Engine* symbol()`) hands out, which
// lives as long as the process; null with the reason as above.
template <class Engine>
Engine* moduleEngine(const QString& name, const QString& what, const char* symbol, QString* reason)
{
    const ModuleEntry entry = programModuleEntry(name, what, symbol, reason);
    return entry ? reinterpret_cast<Engine* (*)()>(entry)() : nullptr;
}

} // namespace quillon
