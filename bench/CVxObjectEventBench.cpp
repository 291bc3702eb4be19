// Events posted into another thread's event loop: CVxObject::postEvent into a CVxThread beside
// QCoreApplication::postEvent into a QThread running its event loop. The same harness drives both, so
// that each pair (BM_Event_<Case>/Vx and /Qt) reads as a ratio from one run. Throughput counts events
// delivered per second; ping-pong reports the time of one round trip between two threads. The
// many-to-one rows post from one thread per core the process may use.
#include "CVxEvent.h"
#include "CVxObject.h"
#include "CVxThread.h"
#include "VxBenchCores.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kBatch = 20000;
constexpr int kRoundTrips = 2000;

// Qt's event loops want the application object; made on the benchmark thread before any loop.
void ensureQtApplication()
{
    static int argc = 1;
    static char name[] = "tarnelo_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
}

// Counts what a receiver got, and lets the benchmark thread wait until a target is reached.
class CVxArrivals {
public:
    void expect(long count)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_target += count;
    }
    void arrived()
    {
        const long now = m_count.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (now != m_target.load(std::memory_order_acquire))
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_changed.notify_all();
    }
    void waitForTarget()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_count.load(std::memory_order_acquire) >= m_target; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic<long> m_count { 0 };
    std::atomic<long> m_target { 0 };
};

// One ping-pong rally: the strokes left, and the report of the receiver that plays the last one.
struct SVxRally {
    std::atomic<int> strokesLeft { 0 };
    CVxArrivals done;
};

// A receiver that counts what it gets, or, in a rally, sends each stroke back to its peer until the
// last one, whose arrival it reports.
template <typename Object, typename Event, void (*post)(Object*)> class CVxReceiver : public Object {
public:
    explicit CVxReceiver(CVxArrivals& arrivals)
        : m_arrivals(arrivals)
    {
    }
    CVxReceiver* peer = nullptr;
    SVxRally* rally = nullptr;

protected:
    void customEvent(Event*) override
    {
        if (!rally) {
            m_arrivals.arrived();
            return;
        }
        if (rally->strokesLeft.fetch_sub(1, std::memory_order_relaxed) > 1)
            post(peer);
        else
            rally->done.arrived();
    }

private:
    CVxArrivals& m_arrivals;
};

// A thread running its event loop with one receiver living in it.
template <typename Thread, typename Object, typename Event, void (*postEvent)(Object*)> class CVxLoop {
public:
    using Receiver = CVxReceiver<Object, Event, postEvent>;

    explicit CVxLoop(CVxArrivals& arrivals)
        : receiver(arrivals)
    {
        receiver.moveToThread(&m_thread);
        m_thread.start();
    }
    ~CVxLoop()
    {
        m_thread.quit();
        m_thread.wait();
    }
    static void post(Receiver* to) { postEvent(to); }

private:
    Thread m_thread;

public:
    // Declared after the thread: destroyed once the thread has finished.
    Receiver receiver;
};

void postVx(CVxObject* to)
{
    CVxObject::postEvent(to, new CVxEvent(CVxEvent::User));
}

void postQt(QObject* to)
{
    QCoreApplication::postEvent(to, new QEvent(QEvent::User));
}

using CVxEventLoop = CVxLoop<CVxThread, CVxObject, CVxEvent, postVx>;
using CQtEventLoop = CVxLoop<QThread, QObject, QEvent, postQt>;

// --- The cases --------------------------------------------------------------------------------

template <typename Loop> void BM_Event_Throughput1to1(benchmark::State& state)
{
    ensureQtApplication();
    CVxArrivals arrivals;
    Loop loop(arrivals);
    for (auto _ : state) {
        arrivals.expect(kBatch);
        for (int i = 0; i < kBatch; ++i)
            Loop::post(&loop.receiver);
        arrivals.waitForTarget();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Poster threads that post one share of a batch each time they are released.
class CVxPosterGang {
public:
    CVxPosterGang(int posters, std::function<void()> postOne)
    {
        // The first posters take one more when the batch does not divide evenly.
        for (int p = 0; p < posters; ++p) {
            const int share = kBatch / posters + (p < kBatch % posters ? 1 : 0);
            m_threads.emplace_back([this, share, postOne] { run(share, postOne); });
        }
    }
    ~CVxPosterGang()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_go.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_round;
        }
        m_go.notify_all();
    }

private:
    void run(int share, const std::function<void()>& postOne)
    {
        long seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_go.wait(lock, [&] { return m_stop || m_round != seen; });
                if (m_stop)
                    return;
                seen = m_round;
            }
            for (int i = 0; i < share; ++i)
                postOne();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_go;
    long m_round = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

template <typename Loop> void BM_Event_ThroughputManyTo1(benchmark::State& state)
{
    ensureQtApplication();
    CVxArrivals arrivals;
    Loop loop(arrivals);
    const int posterCount = benchCoreCount();
    CVxPosterGang posters(posterCount, [&loop] { Loop::post(&loop.receiver); });
    state.counters["posters"] = posterCount;
    for (auto _ : state) {
        arrivals.expect(kBatch);
        posters.release();
        arrivals.waitForTarget();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <typename Loop> void BM_Event_PingPong(benchmark::State& state)
{
    ensureQtApplication();
    CVxArrivals unused;
    SVxRally rally;
    Loop ping(unused);
    Loop pong(unused);
    ping.receiver.peer = &pong.receiver;
    pong.receiver.peer = &ping.receiver;
    ping.receiver.rally = &rally;
    pong.receiver.rally = &rally;
    for (auto _ : state) {
        // Two strokes make a round trip.
        rally.strokesLeft.store(2 * kRoundTrips, std::memory_order_relaxed);
        rally.done.expect(1);
        Loop::post(&ping.receiver);
        rally.done.waitForTarget();
    }
    state.counters["round_trip"] = benchmark::Counter(
        double(state.iterations()) * kRoundTrips, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define VX_EVENT_BENCHMARK(name)                                                                                       \
    BENCHMARK_TEMPLATE(name, CVxEventLoop)->Name(#name "/Vx")->UseRealTime();                                          \
    BENCHMARK_TEMPLATE(name, CQtEventLoop)->Name(#name "/Qt")->UseRealTime()

VX_EVENT_BENCHMARK(BM_Event_Throughput1to1);
VX_EVENT_BENCHMARK(BM_Event_ThroughputManyTo1);
VX_EVENT_BENCHMARK(BM_Event_PingPong);

} // namespace
