/*
 * Checks the scoped lockers and a lock built in given memory by probing with tryLock calls, during
 * a locker's life and after it, so that a lock still held shows as a failed try and not as a hang.
 */
#include "CVxReadWriteLocker.h"

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(CVxReadWriteLocker, ReadLockerSharesTheLockUntilItGoes)
{
    QReadWriteLock lock;
    {
        CVxReadLocker reading(&lock);
        EXPECT_FALSE(lock.tryLockForWrite());
        ASSERT_TRUE(lock.tryLockForRead());
        // Gives back the probe's own read lock, or the write try after the block would fail.
        lock.unlock();
    }
    ASSERT_TRUE(lock.tryLockForWrite());
    lock.unlock();
}

TEST(CVxReadWriteLocker, WriteLockerHoldsTheLockAloneUntilItGoes)
{
    QReadWriteLock lock;
    {
        CVxWriteLocker writing(&lock);
        EXPECT_FALSE(lock.tryLockForRead());
        EXPECT_FALSE(lock.tryLockForWrite());
    }
    ASSERT_TRUE(lock.tryLockForRead());
    lock.unlock();
}

TEST(CVxReadWriteLocker, LockersWithoutALockDoNothing)
{
    CVxReadLocker reading(nullptr);
    CVxWriteLocker writing(nullptr);
}

TEST(VxNewReadWriteLock, BuildsANonRecursiveLockInTheGivenMemory)
{
    alignas(QReadWriteLock) unsigned char place[sizeof(QReadWriteLock)];
    QReadWriteLock* lock = VxNewReadWriteLock(place);
    EXPECT_EQ(static_cast<void*>(lock), static_cast<void*>(place));
    {
        CVxWriteLocker writing(lock);
        EXPECT_FALSE(lock->tryLockForWrite()); // a recursive lock would let its holder in again
    }
    ASSERT_TRUE(lock->tryLockForWrite());
    lock->unlock();
    // The lock lives in a local buffer, so it is destroyed by hand and never deleted.
    lock->~QReadWriteLock();
}

} // namespace
