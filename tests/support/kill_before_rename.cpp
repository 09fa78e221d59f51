// Loaded ahead of the C library into a program under test: renaming a file whose name
// begins with .quillon- kills the program on the spot, as a kill or a power cut would stop
// a save between naming its new file and putting it in place of the old one.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

extern "C" int rename(const char* from, const char* to)
{
    const char* slash = std::strrchr(from, '/');
    if (std::strncmp(slash ? slash + 1 : from, ".quillon-", 9) == 0)
        ::kill(::getpid(), SIGKILL);
    using Rename = int (*)(const char*, const char*);
    const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
