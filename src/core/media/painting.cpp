#include "core/media/painting.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillon {
namespace {

// How long a started thread may take to run its first task: far beyond any scheduling
// delay; only a thread that was never created takes longer.
constexpr int ThreadStartMilliseconds = 5000;

// The stack of a pool thread: the engine's pieces of work need a few kibibytes of it, and
// the system's default (8 MiB each, counted against a limit on the address space) would
// take a good part of what a limited program has.
constexpr uint PoolStackBytes = 1024 * 1024;

// The pool's threads at the most: each must be scheduled to start and again to end, which
// on a busy machine costs every run more than the pieces of one large picture gain from
// more threads.
constexpr int PoolThreads = 4;

// Whatever the engine holds stays with it; the painter only forgets it, so that neither
// its end nor its destructor asks the engine to finish again.
void letGo(QPainter& painter)
{
    if (QPaintEngine* engine = painter.paintEngine())
        engine->setActive(false);
    painter.end();
}

} // namespace

bool paintDocument(QPaintDevice& device, const char* notStarted, const char* notFinished,
                   QString* why, const std::function<bool(QPainter&)>& paint)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        *why = QString::fromUtf8(notStarted);
        return false;
    }
    try {
        if (!paint(painter)) {
            painter.end();
            return false;
        }
        if (!painter.end()) {
            *why = QString::fromUtf8(notFinished);
            return false;
        }
        return true;
    } catch (...) {
        letGo(painter);
        throw;
    }
}

bool keepPaintingThreads()
{
#if defined(__GLIBC__)
    // Every thread that allocates would get a heap of its own, reserving 64 MiB of the
    // address space each: under a limit on it, more than the pictures take. The threads
    // share the program's heap instead (where this cannot be set, they only cost more).
    mallopt(M_ARENA_MAX, 1);
#endif
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return true;
    // Idle threads then wait for work instead of ending after half a minute.
    pool->setExpiryTimeout(-1);
    pool->setStackSize(PoolStackBytes);
    // Each task holds its thread until all are given out, so that every one gets a thread
    // of its own. Shared, since a task whose thread never started stays with the pool.
    struct Gate {
        QSemaphore started;
        QSemaphore open;
    };
    const auto gate = std::make_shared<Gate>();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), PoolThreads));
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool->start([gate] {
            gate->started.release();
            gate->open.acquire();
        });
    }
    gate->open.release(threads);
    return gate->started.tryAcquire(threads, ThreadStartMilliseconds);
}

void needPaintingThreads(const char* program)
{
    static const bool started = keepPaintingThreads();
    if (started)
        return;
    // Not in a box: drawing one could wait on the very threads that did not start.
    std::fprintf(stderr, "%s: cannot start the threads that draw pictures\n", program);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace quillon
