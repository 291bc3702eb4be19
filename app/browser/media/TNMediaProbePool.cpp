/*
 * Builds one thread pool on the first call and hands that same pool to every caller; nothing here
 * deletes it.
 */
#include "TNMediaProbePool.h"

#include <QThread>
#include <QThreadPool>

#include <sched.h>

namespace {

int usableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return std::max(QThread::idealThreadCount(), 1);
}

} // namespace

QThreadPool* mediaProbePool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // With 8 usable cores this gives 7 workers, with 1 it still gives 1.
        made->setMaxThreadCount(std::max(usableCores() - 1, 1));
        return made;
    }();
    return pool;
}
