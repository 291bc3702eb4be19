/*
 * Replaces the global allocation operators with versions built on malloc and posix_memalign that
 * can count their own calls. The operator new forms funnel into allocateCounted, which reads two
 * switches: a thread-local one and a process-wide atomic one. Constructing a counter zeroes the
 * tally for its scope and raises the matching switch, count() reads that tally, and destruction
 * lowers the switch. Under ThreadSanitizer the operators are compiled out, so the tallies stay at
 * zero.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// The two tests are nested because a preprocessor without __has_feature could not parse a call of
// it in the same condition.
#define ALLOCATION_COUNTER_UNDER_TSAN 1
#endif
#endif

namespace {

// Constant initialisers matter here: operator new may run before dynamic initialisation and must
// find these ready.
thread_local bool allocationCounting = false;
thread_local std::size_t allocationCount = 0;
std::atomic<bool> allThreadsCounting { false };
std::atomic<std::size_t> allThreadsCount { 0 };

} // namespace

AllocationCounter::AllocationCounter(Scope scope)
    : m_scope(scope)
{
    if (scope == Scope::AllThreads) {
        // Zeroed before the switch goes up; the other way round, allocations counted in between
        // would be wiped.
        allThreadsCount.store(0, std::memory_order_relaxed);
        allThreadsCounting.store(true, std::memory_order_seq_cst);
        return;
    }
    // Flag and tally belong to the constructing thread and are shared by its counters: a second
    // one there would restart the first one's count, and its end would stop the counting.
    allocationCount = 0;
    allocationCounting = true;
}

AllocationCounter::~AllocationCounter()
{
    if (m_scope == Scope::AllThreads)
        allThreadsCounting.store(false, std::memory_order_seq_cst);
    else
        allocationCounting = false;
}

bool AllocationCounter::available()
{
#ifdef ALLOCATION_COUNTER_UNDER_TSAN
    return false;
#else
    return true;
#endif
}

std::size_t AllocationCounter::count() const
{
    // A thread-scoped count has to be read on the thread that made the counter, since another
    // thread would see its own tally.
    return m_scope == Scope::AllThreads ? allThreadsCount.load(std::memory_order_relaxed) : allocationCount;
}

#ifndef ALLOCATION_COUNTER_UNDER_TSAN

namespace {

void* allocateCounted(std::size_t size, std::size_t alignment)
{
    // Counted before the memory is obtained, so a request that fails is included. With both
    // switches up, one call adds to both tallies.
    if (allocationCounting)
        ++allocationCount;
    if (allThreadsCounting.load(std::memory_order_relaxed))
        allThreadsCount.fetch_add(1, std::memory_order_relaxed);
    // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which allocateOrThrow would take for exhaustion.
    if (size == 0)
        size = 1;
    // The forms without an alignment pass 0 and end here, as malloc already suits max_align_t. A
    // request for 64, say, goes on to posix_memalign.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* block = nullptr;
    return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment)
{
    void* block = allocateCounted(size, alignment);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

void* operator new(std::size_t size)
{
    return allocateOrThrow(size, 0);
}

void* operator new[](std::size_t size)
{
    return allocateOrThrow(size, 0);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateCounted(size, 0);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateCounted(size, 0);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateCounted(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateCounted(size, static_cast<std::size_t>(alignment));
}

// free takes blocks from malloc and posix_memalign alike and ignores null, so the delete forms
// below can disregard size and alignment.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

#endif
