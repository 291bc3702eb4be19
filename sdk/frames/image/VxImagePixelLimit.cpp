/*
 * Holds one pixel limit for the whole process in an atomic, so that setting and reading it need no
 * lock.
 */
#include "VxImagePixelLimit.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_largestImagePixels { kVxDefaultLargestImagePixels };

} // namespace

void VxSetLargestImagePixels(std::uint64_t pixels)
{
    // Relaxed order is enough because the number stands alone: no other data is published with it.
    g_largestImagePixels.store(pixels, std::memory_order_relaxed);
}

std::uint64_t VxLargestImagePixels()
{
    return g_largestImagePixels.load(std::memory_order_relaxed);
}
