/*
 * Checks per-thread storage slots: how values are set, read and destroyed, how a freed slot is
 * used again, and how a finishing thread is cleaned up. The fixture points the storage's lookup at
 * a thread_local list, so the test's thread and plain std::threads both have values, and the tests
 * play a thread's end by calling finish on that list. The recording destructors append to one log,
 * whose content and order are compared. Lookup and log are shared by the tests, so SetUp and
 * TearDown put them in order around each one.
 */
#include "CVxThreadStorage.h"

#include "CVxThreadData_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The values of each test thread, standing in for those the thread runtime keeps with a thread's data.
thread_local VxThreadStorageValues t_values;

// Called on the thread that uses a storage, so the address is that of this thread's own list.
VxThreadStorageValues* testThreadValues()
{
    return &t_values;
}

// Which values the storages' destructors were given, in order.
std::mutex g_destroyedMutex;
std::vector<void*> g_destroyed;

// Locked because several threads may finish, and so destroy their values, at the same time.
void recordDestroyed(void* value)
{
    const std::lock_guard<std::mutex> lock(g_destroyedMutex);
    g_destroyed.push_back(value);
}

std::vector<void*> destroyedValues()
{
    const std::lock_guard<std::mutex> lock(g_destroyedMutex);
    return g_destroyed;
}

class CVxThreadStorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_destroyed.clear();
        CVxThreadStorage::setValuesLookup(testThreadValues);
    }
    void TearDown() override
    {
        // A value left behind would reach the next test, since a storage that takes over a freed
        // slot also sees the value still in it.
        CVxThreadStorage::finish(t_values);
        CVxThreadStorage::setValuesLookup(CVxThreadData::callingThreadStorageValues);
    }
};

TEST_F(CVxThreadStorageTest, GetAnswersACellOnlyWhileTheValueIsSet)
{
    CVxThreadStorage storage(recordDestroyed);
    EXPECT_EQ(storage.get(), nullptr);
    // Setting null still answers a cell, but get treats it like a value never set.
    void** cell = storage.set(nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, nullptr);
    EXPECT_EQ(storage.get(), nullptr);

    int value = 0;
    cell = storage.set(&value);
    EXPECT_EQ(storage.get(), cell);
    EXPECT_EQ(*cell, &value);

    // Higher slots coming into use leave the cell where it is.
    std::vector<std::unique_ptr<CVxThreadStorage>> higher;
    // Setting even a null brings each new slot into use on this thread, so its list has to grow a
    // hundred times while the first cell must keep its address.
    for (int i = 0; i < 100; ++i) {
        higher.push_back(std::make_unique<CVxThreadStorage>(recordDestroyed));
        higher.back()->set(nullptr);
    }
    EXPECT_EQ(storage.get(), cell);
    // Called while the storages still exist, so the value goes through its destructor; after them,
    // finish would only warn about a freed slot.
    CVxThreadStorage::finish(t_values);
}

TEST_F(CVxThreadStorageTest, SetDestroysTheOldValueBeforeStoringTheNewOne)
{
    CVxThreadStorage storage(recordDestroyed);
    int first = 0;
    int second = 0;
    storage.set(&first);
    storage.set(&second);
    EXPECT_EQ(destroyedValues(), std::vector<void*> { &first });
    EXPECT_EQ(*storage.get(), &second);
    storage.set(nullptr);
    EXPECT_EQ(destroyedValues(), (std::vector<void*> { &first, &second }));
}

TEST_F(CVxThreadStorageTest, AStorageWithoutDestructorKeepsItsSlotAndLeavesValuesAlone)
{
    CVxThreadStorage storage(nullptr);
    CVxThreadStorage next(recordDestroyed);
    int first = 0;
    int second = 0;
    storage.set(&first);
    next.set(&second);
    EXPECT_EQ(*storage.get(), &first); // not shared with the next storage
    // Neither this nor finish can log &first, as its storage has no destructor; only the
    // neighbour's value is recorded.
    storage.set(nullptr);
    CVxThreadStorage::finish(t_values);
    EXPECT_EQ(destroyedValues(), std::vector<void*> { &second });
}

TEST_F(CVxThreadStorageTest, AFreedSlotGoesToTheNextStorageWithTheValuesStillHeldInIt)
{
    CVxThreadStorage first(recordDestroyed);
    auto freed = std::make_unique<CVxThreadStorage>(recordDestroyed);
    CVxThreadStorage third(recordDestroyed);
    int left = 0;
    // The slot is freed with &left still in it. `reusing` takes that slot over and reads the old
    // value, `appended` gets a fresh one and reads null, and finish destroys &left once, through
    // the new owner.
    freed->set(&left);
    freed.reset();

    CVxThreadStorage reusing(recordDestroyed);
    CVxThreadStorage appended(recordDestroyed);
    ASSERT_NE(reusing.get(), nullptr);
    EXPECT_EQ(*reusing.get(), &left);
    EXPECT_EQ(appended.get(), nullptr);
    CVxThreadStorage::finish(t_values);
    EXPECT_EQ(destroyedValues(), std::vector<void*> { &left });
}

TEST_F(CVxThreadStorageTest, FinishDestroysTheLastSlotFirstAndEndsEmpty)
{
    CVxThreadStorage a(recordDestroyed);
    CVxThreadStorage b(recordDestroyed);
    CVxThreadStorage c(recordDestroyed);
    int values[3] = {};
    // Set in the order a, c, b, so that slot order and setting order differ: the expected log c,
    // b, a follows the slots, while undoing the settings would give b, c, a.
    a.set(&values[0]);
    c.set(&values[2]);
    b.set(&values[1]);
    CVxThreadStorage::finish(t_values);
    EXPECT_EQ(destroyedValues(), (std::vector<void*> { &values[2], &values[1], &values[0] }));
    EXPECT_TRUE(t_values.empty());
    EXPECT_EQ(a.get(), nullptr);
}

// A storage's destructor is a plain function and cannot capture, so the storage it writes to is
// handed over in a global, which the test sets before it calls finish.
CVxThreadStorage* g_lower = nullptr;
int g_late = 0;

void storeInLowerSlot(void* value)
{
    recordDestroyed(value);
    g_lower->set(&g_late);
}

TEST_F(CVxThreadStorageTest, AValueStoredInALowerSlotDuringFinishIsDestroyedToo)
{
    CVxThreadStorage lower(recordDestroyed);
    CVxThreadStorage higher(storeInLowerSlot);
    g_lower = &lower;
    int value = 0;
    higher.set(&value);
    // Finish works from the last slot down. The destructor of the higher slot puts &g_late in a
    // slot not reached yet, where it is destroyed in its turn.
    CVxThreadStorage::finish(t_values);
    EXPECT_EQ(destroyedValues(), (std::vector<void*> { &value, &g_late }));
    EXPECT_TRUE(t_values.empty());
}

CVxThreadStorage* g_own = nullptr;

void storeInOwnSlot(void* value)
{
    recordDestroyed(value);
    g_own->set(&g_late);
}

TEST_F(CVxThreadStorageTest, AValueStoredInItsOwnSlotDuringFinishIsDroppedSoFinishEnds)
{
    CVxThreadStorage own(storeInOwnSlot);
    g_own = &own;
    int value = 0;
    own.set(&value);
    // The destructor refills the very slot being emptied. Destroying that value as well would call
    // the destructor again without end, so &g_late is dropped and the log holds &value alone.
    CVxThreadStorage::finish(t_values);
    EXPECT_EQ(destroyedValues(), std::vector<void*> { &value });
    EXPECT_TRUE(t_values.empty());
}

TEST_F(CVxThreadStorageTest, AValueOfAFreedSlotIsLeftAloneWithAWarning)
{
    auto storage = std::make_unique<CVxThreadStorage>(recordDestroyed);
    int value = 0;
    storage->set(&value);
    storage.reset();

    testing::internal::CaptureStderr();
    CVxThreadStorage::finish(t_values);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(destroyedValues().empty());
    EXPECT_TRUE(t_values.empty());
    // The slot's number depends on which slots were in use before, so any digits are accepted; the
    // anchors still demand that this is the only message.
    EXPECT_TRUE(testing::internal::RE::PartialMatch(
        log, testing::internal::RE("^CVxThreadStorage: Thread exited after CVxThreadStorage [0-9]+ destroyed\n$")))
        << log;
}

TEST_F(CVxThreadStorageTest, WithoutThreadValuesGetAndSetWarnAndAnswerNull)
{
    CVxThreadStorage::setValuesLookup(nullptr);
    CVxThreadStorage storage(recordDestroyed);
    int value = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(storage.get(), nullptr);
    EXPECT_EQ(storage.set(&value), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "CVxThreadStorage::get: CVxThreadData is not available!\n"
        "CVxThreadStorage::set: CVxThreadData is not available!\n");
    // The refused value was not destroyed either, so it stays with the caller.
    EXPECT_TRUE(destroyedValues().empty());
}

TEST_F(CVxThreadStorageTest, EachThreadHasItsOwnValueDestroyedWhenItFinishes)
{
    CVxThreadStorage storage(recordDestroyed);
    int mine = 0;
    storage.set(&mine);
    constexpr int kThreads = 6;
    int theirs[kThreads] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The pointer is copied into each lambda, because `t` changes while the threads start.
        threads.emplace_back([&storage, value = &theirs[t]] {
            EXPECT_EQ(storage.get(), nullptr);
            storage.set(value);
            EXPECT_EQ(*storage.get(), value);
            // Each thread calls this itself, as t_values names a different list on every thread.
            CVxThreadStorage::finish(t_values);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::vector<void*> destroyed = destroyedValues();
    // Threads finish in no fixed order, so both lists are sorted by address before they are
    // compared.
    std::sort(destroyed.begin(), destroyed.end());
    std::vector<void*> expected;
    for (int& value : theirs)
        expected.push_back(&value);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(destroyed, expected);
    // The other threads' finishes have left this thread's value in place.
    EXPECT_EQ(*storage.get(), &mine);
    storage.set(nullptr);
}

std::atomic<int> g_deleted { 0 };

void deleteInt(void* value)
{
    // Values given to a storage with this destructor must come from new.
    delete static_cast<int*>(value);
    ++g_deleted;
}

TEST_F(CVxThreadStorageTest, SlotsComeAndGoOnManyThreadsAtOnce)
{
    g_deleted = 0;
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kRounds; ++i) {
                CVxThreadStorage storage(deleteInt);
                auto value = std::make_unique<int>(i);
                int* held = value.get();
                // Ownership passes to the storage here, and the set(nullptr) below deletes the
                // value. That must happen before the storage goes, since a freed slot keeps its
                // value and the next owner, or finish, would find it.
                storage.set(value.release());
                EXPECT_EQ(*storage.get(), held);
                storage.set(nullptr);
            }
            CVxThreadStorage::finish(t_values);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 8 threads of 200 rounds each make 1600 deletions, one for each value.
    EXPECT_EQ(g_deleted, kThreads * kRounds);
}

} // namespace
