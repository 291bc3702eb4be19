#pragma once

#include <sched.h>

// The cores this process may run on, at least 1. Threaded rows size their workers by it rather than
// by the machine's processor count, so that a run pinned to a few cores compares like with like.
inline int benchCoreCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    const int count = CPU_COUNT(&allowed);
    return count > 0 ? count : 1;
}
