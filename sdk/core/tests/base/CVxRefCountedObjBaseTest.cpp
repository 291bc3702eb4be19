/*
 * Checks how CVxRefPtr takes over, shares, moves and drops the counts of objects derived from
 * CVxRefCountedObjBase. A new object already carries its creator's count, so wrapping it adds
 * none. The destructor raises a counter owned by the test, which tells when the last holder has
 * gone.
 */
#include "CVxRefCountedObjBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts its destructions into a counter that outlives it.
class Counted : public CVxRefCountedObjBase {
public:
    explicit Counted(std::atomic<int>& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~Counted() override { ++m_destroyed; }

private:
    std::atomic<int>& m_destroyed;
};

// Gives the converting copy below a distinct source type.
class Derived : public Counted {
    using Counted::Counted;
};

TEST(CVxRefPtr, TakesOverTheCreatorsCountAndDeletesAtTheLastHolder)
{
    std::atomic<int> destroyed { 0 };
    {
        CVxRefPtr<Counted> first(new Counted(destroyed));
        {
            CVxRefPtr<Counted> second = first;
            EXPECT_EQ(second.get(), first.get());
        }
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxRefPtr, ResetReleasesTheHeldObjectAndTakesOverTheNewOne)
{
    std::atomic<int> destroyed { 0 };
    CVxRefPtr<Counted> held(new Counted(destroyed));
    Counted* next = new Counted(destroyed);
    // The old object loses its only holder and is deleted, while next is held with the count it
    // was created with.
    held.reset(next);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(held.get(), next);

    // Given the object it holds, with a count of the caller's own: one count is dropped, one kept.
    next->addRef();
    held.reset(next);
    EXPECT_EQ(destroyed, 1);

    held.reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(held);
    held.reset(); // a null pointer releases nothing
    EXPECT_EQ(destroyed, 2);
}

TEST(CVxRefPtr, MovingHandsOverTheCountAndConvertingCopiesCount)
{
    std::atomic<int> destroyed { 0 };
    CVxRefPtr<Derived> derived(new Derived(destroyed));
    CVxRefPtr<Counted> base = derived;
    // After the move two counts remain, in derived and moved. Had the move added one, the object
    // would outlive the last assignment.
    CVxRefPtr<Counted> moved = std::move(base);
    EXPECT_FALSE(base);
    derived.reset();
    EXPECT_EQ(destroyed, 0);
    moved = CVxRefPtr<Counted>();
    EXPECT_EQ(destroyed, 1);
}

TEST(CVxRefPtr, CopiesMadeAndDroppedOnManyThreadsDeleteOnce)
{
    std::atomic<int> destroyed { 0 };
    CVxRefPtr<Counted> shared(new Counted(destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // Each closure holds its own count before its thread starts, so the object survives the
        // reset of shared until the last closure is gone.
        threads.emplace_back([copy = shared] {
            for (int i = 0; i < 2000; ++i)
                CVxRefPtr<Counted> another = copy;
        });
    }
    shared.reset();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
