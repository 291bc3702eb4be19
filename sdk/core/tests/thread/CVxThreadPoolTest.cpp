/*
 * Checks how a pool names its workers, runs jobs in parallel, reports their results and empties
 * its queue when it is destroyed. A job is a reference-counted runnable: startJob queues it and
 * returns a holder, whose wait tells whether the job is done and fills in its result. Jobs that
 * must run side by side meet in a Rendezvous; jobs that must be held back wait at a gate event.
 * Both give up after kBoundedWaitMs and turn that into a result of 1, so a missing worker shows as
 * a wrong result and not as a hang.
 */
#include "CVxThreadPool.h"

#include "CVxRunnable.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "LoggerTest.h"
#include "VxBoundedWait.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Job = CVxRefPtr<CVxRunnable>;

Job makeJob(std::function<int(void*)> function, void* userData = nullptr)
{
    return Job(new CVxSimpleRunnable(std::move(function), userData));
}

// The returned holder may be dropped at once, as the destruction tests do: the pool keeps a count
// of its own until the job has run.
Job startJob(CVxThreadPool& pool, std::function<int(void*)> function)
{
    Job job = makeJob(std::move(function));
    pool.start(job.get());
    return job;
}

// Lets jobs wait until a number of them have arrived, so that each of them runs on its own worker.
class Rendezvous {
public:
    explicit Rendezvous(int expected)
        : m_expected(expected)
    {
    }
    bool arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        // Answers false if the others did not arrive in time. The number of arrivals never goes
        // down, so one Rendezvous serves for a single meeting.
        return m_changed.wait_for(
            lock, std::chrono::milliseconds(kBoundedWaitMs), [&] { return m_arrived >= m_expected; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    const int m_expected;
};

struct WorkerNames {
    std::string objectName;
    std::string systemName;
    // Orders by object name alone, so a set keeps one entry for each worker name; two jobs on the
    // same worker would leave the list too short.
    bool operator<(const WorkerNames& other) const { return objectName < other.objectName; }
};

WorkerNames callingWorkerNames()
{
    // Linux limits a thread's name to 16 bytes with the final null. The longest names used here,
    // such as "DecodePool-0", have 12 characters, so the system name can be expected to equal the
    // object name.
    char systemName[16] = {};
    pthread_getname_np(pthread_self(), systemName, sizeof systemName);
    return { CVxThread::currentThread()->objectName().toStdString(), systemName };
}

TEST(CVxThreadPool, NamesItsWorkersAfterThePoolAndTheirIndex)
{
    // A count of 0 or below still gives one worker, and a null or empty name gives "PoolThread".
    struct Case {
        int threadCount;
        const char* name;
        std::vector<std::string> expected;
    } cases[] = {
        { 0, nullptr, { "PoolThread-0" } },
        { -3, "", { "PoolThread-0" } },
        { 3, "DecodePool", { "DecodePool-0", "DecodePool-1", "DecodePool-2" } },
    };
    for (const Case& c : cases) {
        const int workers = int(c.expected.size());
        Rendezvous allRunning(workers);
        std::mutex mutex;
        std::set<WorkerNames> seen;
        {
            // The pool's block ends before `seen` is read below, so the workers are gone by then
            // and the reading needs no lock.
            CVxThreadPool pool(c.threadCount, c.name);
            std::vector<Job> jobs;
            for (int i = 0; i < workers; ++i) {
                jobs.push_back(startJob(pool, [&](void*) {
                    const bool together = allRunning.arriveAndWait(); // one job on each worker
                    const WorkerNames names = callingWorkerNames();
                    const std::lock_guard<std::mutex> lock(mutex);
                    seen.insert(names);
                    return together ? 0 : 1;
                }));
            }
            for (Job& job : jobs) {
                int result = -1;
                EXPECT_TRUE(job->wait(kBoundedWaitMs, &result));
                EXPECT_EQ(result, 0);
            }
        }
        std::vector<std::string> objectNames;
        for (const WorkerNames& names : seen) {
            objectNames.push_back(names.objectName);
            EXPECT_EQ(names.systemName, names.objectName);
        }
        EXPECT_EQ(objectNames, c.expected) << "row " << &c - cases;
    }
}

TEST(CVxThreadPool, EachJobAnswersItsResult)
{
    CVxThreadPool pool(2, "Results");
    std::vector<Job> jobs;
    for (int i = 0; i < 10; ++i)
        jobs.push_back(startJob(pool, [i](void*) { return i * i; }));
    for (int i = 0; i < 10; ++i) {
        int result = -1;
        EXPECT_TRUE(jobs[size_t(i)]->wait(-1, &result));
        EXPECT_EQ(result, i * i);
        EXPECT_TRUE(jobs[size_t(i)]->wait(0, nullptr)); // done for good
    }
}

TEST(CVxThreadPool, JobsStartedTogetherRunInParallel)
{
    CVxThreadPool pool(2, "Parallel");
    // Each round starts right after the last one ended, while a worker may still be watching the
    // queue: the second job must still get a worker of its own.
    for (int round = 0; round < 50; ++round) {
        Rendezvous bothRunning(2);
        const auto together = [&](void*) { return bothRunning.arriveAndWait() ? 0 : 1; };
        const Job first = startJob(pool, together);
        const Job second = startJob(pool, together);
        for (const Job& job : { first, second }) {
            int result = -1;
            ASSERT_TRUE(job->wait(kBoundedWaitMs, &result));
            ASSERT_EQ(result, 0) << "round " << round;
        }
    }
}

TEST(CVxThreadPool, AWaitBeforeTheJobRanLeavesTheResultAlone)
{
    CVxThreadPool pool(1, "Gate");
    CVxWaitableEvent gate(true, false);
    // The only worker stays at the gate, so the queued job cannot have started when it is asked
    // for with a wait of 0.
    const Job blocker = startJob(pool, [&](void*) { return gate.wait(kBoundedWaitMs) ? 0 : 1; });
    const Job queued = startJob(pool, [](void*) { return 42; });

    // 77 is a value neither job returns, so finding it unchanged proves that the failed wait wrote
    // nothing.
    int result = 77;
    EXPECT_FALSE(queued->wait(0, &result));
    EXPECT_EQ(result, 77);
    gate.set();
    EXPECT_TRUE(queued->wait(kBoundedWaitMs, &result));
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(blocker->wait(kBoundedWaitMs, &result));
    EXPECT_EQ(result, 0);
}

TEST(CVxThreadPool, DestructionRunsEveryQueuedJob)
{
    // Lives outside the pool's block because jobs still count into it while the pool's destructor
    // runs them.
    std::atomic<int> ran { 0 };
    {
        CVxThreadPool pool(2, nullptr);
        for (int i = 0; i < 5; ++i)
            startJob(pool, [&](void*) { return ++ran; });
    }
    EXPECT_EQ(ran, 5);
}

TEST(CVxThreadPool, JobsQueuedByJobsDuringDestructionRunToo)
{
    std::atomic<int> followUps { 0 };
    {
        CVxThreadPool pool(1, nullptr);
        CVxThreadPool* const shared = &pool;
        for (int i = 0; i < 3; ++i) {
            // The pool's address is captured by value and the counter by reference. A job may run
            // when the pool's destructor has already begun, so start must still accept the
            // follow-up then.
            startJob(pool, [&, shared](void*) {
                startJob(*shared, [&](void*) { return ++followUps; });
                return 0;
            });
        }
    }
    EXPECT_EQ(followUps, 3);
}

// Starts a follow-up job on its pool when the last count of it goes; runs once the gate opens.
class ChainingRunnable : public CVxRunnable {
public:
    ChainingRunnable(CVxThreadPool& pool, CVxWaitableEvent& gate, CVxWaitableEvent& followUpRan)
        : m_pool(pool)
        , m_gate(gate)
        , m_followUpRan(followUpRan)
    {
    }
    ~ChainingRunnable() override
    {
        // Copied into a local because the follow-up runs after this object is gone; naming the
        // member inside the lambda would reach it through `this`.
        CVxWaitableEvent* const ran = &m_followUpRan;
        startJob(m_pool, [ran](void*) {
            ran->set();
            return 0;
        });
    }

protected:
    int run() override { return m_gate.wait(kBoundedWaitMs) ? 0 : 1; }

private:
    CVxThreadPool& m_pool;
    CVxWaitableEvent& m_gate;
    CVxWaitableEvent& m_followUpRan;
};

TEST(CVxThreadPool, AJobReleasedByItsWorkerMayQueueMoreWork)
{
    // Both events are declared before the pool and so outlive it: a follow-up may still be inside
    // set() when the test's wait returns.
    CVxWaitableEvent gate(true, false);
    CVxWaitableEvent followUpRan(true, false);
    CVxThreadPool pool(1, nullptr);
    Job job(new ChainingRunnable(pool, gate, followUpRan));
    pool.start(job.get());
    job.reset(); // the worker's count becomes the last one
    // Opened only after the reset above. The other way round, the worker could finish first and
    // the last count would go on the test's thread.
    gate.set();
    EXPECT_TRUE(followUpRan.wait(kBoundedWaitMs));
}

using CVxSimpleRunnableTest = LoggerTest;

TEST_F(CVxSimpleRunnableTest, AJobWithoutAFunctionWarnsAndAnswersMinusOne)
{
    CVxThreadPool pool(1, nullptr);
    const Job job = makeJob(nullptr);
    // Starts at 0 so that the -1 must come from the job.
    int result = 0;
    // The wait belongs inside the captured call, since the warning is printed when the worker runs
    // the job, possibly after start has returned.
    const std::string output = debugOutputOf([&] {
        pool.start(job.get());
        EXPECT_TRUE(job->wait(kBoundedWaitMs, &result));
    });
    EXPECT_EQ(result, -1);
    EXPECT_NE(output.find("Runnable: function is missing!"), std::string::npos) << output;

    // The pointer given to makeJob is what the function receives: it reads 5 and answers 6.
    int userData = 5;
    const Job withData = makeJob([](void* data) { return *static_cast<int*>(data) + 1; }, &userData);
    pool.start(withData.get());
    EXPECT_TRUE(withData->wait(kBoundedWaitMs, &result));
    EXPECT_EQ(result, 6);
}

} // namespace
