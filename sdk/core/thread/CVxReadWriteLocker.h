#pragma once

#include "VxHandOffAnnotations.h"

#include <QReadWriteLock>

// Scoped locks over a QReadWriteLock: CVxReadLocker and CVxWriteLocker lock in their constructor and
// unlock in their destructor; with a null lock they do nothing. A locker belongs to the thread that
// made it. The SDK's locks are not recursive (VxNewReadWriteLock): a thread takes a lock once.
// ThreadSanitizer does not see into Qt's lock, so the lockers tell it what the lock orders.
// Inline, since hot reads (plug-in properties) take a lock per value.
class CVxReadWriteLocker {
public:
    CVxReadWriteLocker(const CVxReadWriteLocker&) = delete;
    CVxReadWriteLocker& operator=(const CVxReadWriteLocker&) = delete;

protected:
    explicit CVxReadWriteLocker(QReadWriteLock* lock)
        : m_lock(lock)
    {
    }
    ~CVxReadWriteLocker()
    {
        if (!m_lock)
            return;
        VxAnnounceHandOff(m_lock);
        m_lock->unlock();
    }
    // After the lock is taken: what earlier holders did is seen.
    void acquired() const
    {
        if (m_lock)
            VxAcceptHandOff(m_lock);
    }

    QReadWriteLock* const m_lock;
};

class CVxReadLocker : public CVxReadWriteLocker {
public:
    explicit CVxReadLocker(QReadWriteLock* lock)
        : CVxReadWriteLocker(lock)
    {
        if (m_lock)
            m_lock->lockForRead();
        acquired();
    }
};

class CVxWriteLocker : public CVxReadWriteLocker {
public:
    explicit CVxWriteLocker(QReadWriteLock* lock)
        : CVxReadWriteLocker(lock)
    {
        if (m_lock)
            m_lock->lockForWrite();
        acquired();
    }
};

// Constructs a non-recursive QReadWriteLock in `place`, memory of the lock's size and alignment that
// the caller owns; the caller destroys the lock before it frees the memory.
QReadWriteLock* VxNewReadWriteLock(void* place);
