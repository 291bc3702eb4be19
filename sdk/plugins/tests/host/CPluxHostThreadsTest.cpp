/*
 * Runs host and property-set calls from several threads at once and checks the outcome on the
 * test's own thread. Threads leave what they find in slots of their own or in atomics, and these
 * are checked only after the threads are joined. The first test judges by the plug-in's action
 * log, where each entry carries the thread it ran on. The other two share one property set between
 * threads and count the results that do not match what was written.
 */
#include "CVxObject.h"
#include "PluxTestHost.h"
#include "VxPluxHostSuites.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

class CPluxHostThreadsTest : public PluxHostTest { };

// Workers create instances and release half of them themselves and hand the rest to another
// worker; DestroyInstance runs on the creating worker or, through the closer, on this thread.
TEST_F(CPluxHostThreadsTest, DestroyInstanceRunsOnTheCreatingThreadOrTheHosts)
{
    SPluxPluginEntry* filter = loadOk("com.test.filter");
    ASSERT_NE(filter, nullptr);
    // The log keeps growing while the plug-in is loaded, so the mark leaves out entries made
    // before this test's own.
    const std::size_t mark = okActionMark();
    constexpr int kWorkers = 4;
    constexpr int kPerWorker = 20;
    std::vector<CVxRefPtr<CPluxVideoEffectInstance>> handedOn[kWorkers];
    // Each worker writes only its own slot here and in handedOn, so neither array needs a lock.
    std::uint64_t workerThreads[kWorkers] = {};
    std::vector<std::thread> creators;
    for (int worker = 0; worker < kWorkers; ++worker) {
        creators.emplace_back([&, worker] {
            workerThreads[worker] = pluxTestThisThread();
            for (int i = 0; i < kPerWorker; ++i) {
                CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(filter, 1, nullptr);
                // Odd rounds release at once and even ones hand on, so 20 rounds give 10 of each.
                if (i % 2)
                    m_host->releaseEffectInstance(instance.get());
                else
                    handedOn[worker].push_back(instance);
            }
        });
    }
    // The lists in handedOn must be complete before another thread walks them.
    for (std::thread& creator : creators)
        creator.join();
    std::vector<std::thread> releasers;
    for (int worker = 0; worker < kWorkers; ++worker) {
        releasers.emplace_back([&, worker] {
            // Worker 0 takes list 1 and worker 3 wraps round to list 0, so each list is released
            // exactly once.
            for (const CVxRefPtr<CPluxVideoEffectInstance>& instance : handedOn[(worker + 1) % kWorkers])
                m_host->releaseEffectInstance(instance.get());
        });
    }
    for (std::thread& releaser : releasers)
        releaser.join();
    // Work posted to this thread must run before the log is read, or the destroys expected here
    // would be missing from the count.
    CVxObject::sendPostedEvents();

    const std::set<std::uint64_t> workers(std::begin(workerThreads), std::end(workerThreads));
    int created = 0;
    int destroyedOnWorkers = 0;
    int destroyedHere = 0;
    for (const PluxTestActionRecord& entry : okActionsSince(mark)) {
        if (entry.action == kPluxActionCreateInstance) {
            ++created;
            EXPECT_TRUE(workers.count(entry.thread));
        } else if (entry.action == kPluxActionDestroyInstance) {
            // A destroy on a thread that is neither this one nor a creator is counted nowhere, so
            // the totals below would fall short.
            if (entry.thread == pluxTestThisThread())
                ++destroyedHere;
            else if (workers.count(entry.thread))
                ++destroyedOnWorkers;
        }
    }
    EXPECT_EQ(created, kWorkers * kPerWorker);
    // Of 4 * 20 = 80 instances, 40 must end on creating threads and 40 here.
    EXPECT_EQ(destroyedOnWorkers, kWorkers * kPerWorker / 2);
    EXPECT_EQ(destroyedHere, kWorkers * kPerWorker / 2);
}

// Each thread's string results survive the other thread's string calls.
TEST_F(CPluxHostThreadsTest, StringResultsArePerThread)
{
    CPluxPropertySet arguments;
    ASSERT_EQ(pluxSetStringProperty(arguments.handle(), 1, 0, "left"), kPluxResultOk);
    ASSERT_EQ(pluxSetStringProperty(arguments.handle(), 2, 0, "right"), kPluxResultOk);
    std::atomic<int> failures { 0 };
    const auto reader = [&](std::int32_t id, const char* expected) {
        for (int i = 0; i < 2000; ++i) {
            const char* text = nullptr;
            if (pluxGetStringProperty(arguments.handle(), id, 0, &text) != kPluxResultOk)
                ++failures;
            // Yielding between the read and the comparison gives the other thread a chance to make
            // its own string call, which would overwrite a result buffer shared by both.
            std::this_thread::yield();
            if (std::strcmp(text, expected) != 0)
                ++failures;
        }
    };
    std::thread left(reader, 1, "left");
    std::thread right(reader, 2, "right");
    left.join();
    right.join();
    EXPECT_EQ(failures.load(), 0);
}

// Readers see one of the values written, never a torn list.
TEST_F(CPluxHostThreadsTest, ReadsDuringWritesSeeWholeValues)
{
    CPluxPropertySet arguments;
    // Both lists rise by one, so a mix of them breaks the run: 1, 8, 9 fails on its second value.
    const std::int32_t first[3] = { 1, 2, 3 };
    const std::int32_t second[3] = { 7, 8, 9 };
    // The first list is in place before the readers start, since a list of zeros would count as
    // torn.
    ASSERT_EQ(pluxSetIntPropertyArray(arguments.handle(), 5, 3, first), kPluxResultOk);
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::thread writer([&] {
        for (int i = 0; i < 5000; ++i)
            pluxSetIntPropertyArray(arguments.handle(), 5, 3, i % 2 ? first : second);
        done = true;
    });
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                std::int32_t values[3] = {};
                pluxGetIntPropertyArray(arguments.handle(), 5, 3, values);
                if (values[1] != values[0] + 1 || values[2] != values[0] + 2)
                    ++torn;
            }
        });
    }
    // The writer sets done after its last write, which is what ends the readers' loops.
    writer.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
