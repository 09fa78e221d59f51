#include "shell/guarded_application.h"

#include "shell/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace quillon {

void outOfMemory()
{
    std::fputs("quillon: out of memory; the program stops\n", stderr);
    // What failed is most often one large request, so there is likely room for a box.
    try {
        MessageBoxSink().showMessage(QStringLiteral("内存不足，程序无法继续，即将退出。"));
    } catch (const std::bad_alloc&) {
    }
    // Whatever was half done when it failed is left as it is, not taken apart.
    std::_Exit(1);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
}

} // namespace quillon
