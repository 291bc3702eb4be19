#include "CMnThreadPool.h"
#include "CMnThreadPool_p.h"

#include "VxcLog.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <system_error>

namespace {

std::vector<int> systemAllowedProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    }
    return processors;
}

// Set by tests before they make pools, so the workers' threads see it through their creation.
std::vector<int> testAllowedProcessors;
std::atomic<int> threadStartsLeft { -1 };

const std::vector<int>& allowedProcessors()
{
    // Asked of the system once per process.
    static const std::vector<int> system = systemAllowedProcessors();
    return testAllowedProcessors.empty() ? system : testAllowedProcessors;
}

} // namespace

std::vector<int> CMnThreadPool::processorList(int workers)
{
    const std::vector<int>& allowed = allowedProcessors();
    const std::size_t count = std::min<std::size_t>(allowed.size(), static_cast<std::size_t>(std::max(workers, 1)));
    return std::vector<int>(allowed.rbegin(), allowed.rbegin() + static_cast<std::ptrdiff_t>(count));
}

void CMnThreadPool::setAllowedProcessorsForTesting(std::vector<int> processors)
{
    testAllowedProcessors = std::move(processors);
}

void CMnThreadPool::limitThreadStartsForTesting(int threads)
{
    threadStartsLeft = threads;
}

void countThreadStart()
{
    int left = threadStartsLeft.load();
    while (left >= 0) {
        if (left == 0)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        if (threadStartsLeft.compare_exchange_weak(left, left - 1))
            return;
    }
}

void pinCurrentThread(const std::vector<int>& processors)
{
    // The last processor of the list stays out of the mask; one processor leaves the thread free.
    if (processors.size() <= 1)
        return;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (std::size_t i = 0; i + 1 < processors.size(); ++i)
        CPU_SET(processors[i], &mask);
    const int error = pthread_setaffinity_np(pthread_self(), sizeof mask, &mask);
    if (error != 0)
        VxcLogf("SetThreadAffinityMask() failed! errno=0x%x", error);
}
