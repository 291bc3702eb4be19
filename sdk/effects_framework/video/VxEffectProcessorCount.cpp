/*
 * Holds one process-wide number, 1 until set, in an atomic whose relaxed order suffices because no
 * other data is published through it.
 */
#include "VxEffectProcessorCount_p.h"

#include <atomic>

namespace {

std::atomic<int> g_processorCount { 1 };

} // namespace

int VxEffectProcessorCount()
{
    return g_processorCount.load(std::memory_order_relaxed);
}

void VxSetEffectProcessorCount(int count)
{
    g_processorCount.store(count, std::memory_order_relaxed);
}
