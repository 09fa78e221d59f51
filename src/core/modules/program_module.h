#pragma once

#include <QString>

namespace quillon {

// The entry point `symbol` of the program's module `name` (e.g. "quillon-speech"), which
// is loaded on the first call and stays loaded: it sits beside the program in a build
// tree, in its installed module folder, or in one of Qt's library paths. Null when it is
// not found, cannot be loaded or lacks the symbol; reason then says so in the program's
// words, naming `what` ("朗读").
using ModuleEntry = void (*)();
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
