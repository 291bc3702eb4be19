// A fact of the machine rather than of our code: the round trip of one cache line between the two
// cores the run is pinned to (taskset -c A,B), one thread on each. The network rows split their
// layers across those two cores, so their times follow it: on a virtual machine the host may place
// the two vCPUs close together or far apart, and move them while the runs go on.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kRoundTrips = 100000;

// The first two processors of the set; fewer than two leave the threads unpinned.
std::vector<int> firstTwoProcessors(const cpu_set_t& set)
{
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE && processors.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            processors.push_back(cpu);
    }
    return processors;
}

void pinTo(const std::vector<int>& processors, std::size_t which)
{
    if (processors.size() < 2)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processors[which], &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

void MachineCoreRoundTrip(benchmark::State& state)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        state.SkipWithError("the processors the process may use are unknown");
        return;
    }
    const std::vector<int> processors = firstTwoProcessors(allowed);
    for (auto _ : state) {
        alignas(64) std::atomic<int> turn { 0 };
        std::thread echo([&] {
            pinTo(processors, 1);
            for (int trip = 0; trip < kRoundTrips; ++trip) {
                while (turn.load(std::memory_order_acquire) != 2 * trip + 1) {
                }
                turn.store(2 * trip + 2, std::memory_order_release);
            }
        });
        pinTo(processors, 0);
        for (int trip = 0; trip < kRoundTrips; ++trip) {
            turn.store(2 * trip + 1, std::memory_order_release);
            while (turn.load(std::memory_order_acquire) != 2 * trip + 2) {
            }
        }
        echo.join();
    }
    // The rows that follow run where the process was allowed to.
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
    state.counters["round_trip"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRoundTrips, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(MachineCoreRoundTrip)->Name("MachineCoreRoundTrip")->UseRealTime()->Unit(benchmark::kMillisecond);
