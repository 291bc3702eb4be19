// 10^5 tiny jobs through CVxThreadPool beside QThreadPool, both with one worker per core the process
// may use. Each iteration submits every job and lets go of it at once; the jobs count down together
// and the last one releases the submitter, so both sides do the same work and wait the same way.
// Wall time, since the work happens on the workers.
#include "CVxRunnable.h"
#include "CVxThreadPool.h"
#include "CVxWaitableEvent.h"
#include "VxBenchCores.h"

#include <QRunnable>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int kJobs = 100000;

// The batch of jobs of one iteration.
struct Batch {
    std::atomic<int> remaining { kJobs };
    CVxWaitableEvent allDone { false, false };

    int finishOne()
    {
        if (remaining.fetch_sub(1, std::memory_order_acq_rel) == 1)
            allDone.set();
        return 0;
    }
    void waitForAll()
    {
        allDone.wait(CVxWaitableEvent::WaitForever);
        remaining.store(kJobs, std::memory_order_relaxed);
    }
};

void BM_ThreadPool_TinyJobs_Vx(benchmark::State& state)
{
    const int workers = benchCoreCount();
    CVxThreadPool pool(workers, "Bench");
    state.counters["workers"] = workers;
    Batch batch;
    const auto finishOne = [](void* batch) { return static_cast<Batch*>(batch)->finishOne(); };
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i) {
            const CVxRefPtr<CVxRunnable> job(new CVxSimpleRunnable(finishOne, &batch));
            pool.start(job.get());
        }
        batch.waitForAll();
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

void BM_ThreadPool_TinyJobs_Qt(benchmark::State& state)
{
    QThreadPool pool;
    const int workers = benchCoreCount();
    pool.setMaxThreadCount(workers);
    state.counters["workers"] = workers;
    pool.setExpiryTimeout(-1); // keep the workers, as the SDK's pools do
    Batch batch;
    for (auto _ : state) {
        for (int i = 0; i < kJobs; ++i)
            pool.start(QRunnable::create([&batch] { batch.finishOne(); }));
        batch.waitForAll();
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

} // namespace

BENCHMARK(BM_ThreadPool_TinyJobs_Vx)->Name("BM_ThreadPool_TinyJobs/Vx")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadPool_TinyJobs_Qt)->Name("BM_ThreadPool_TinyJobs/Qt")->UseRealTime()->Unit(benchmark::kMillisecond);
