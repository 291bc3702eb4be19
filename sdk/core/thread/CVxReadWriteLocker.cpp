#include "CVxReadWriteLocker.h"

#include "VxHandOffAnnotations.h"

#include <new>

CVxReadWriteLocker::~CVxReadWriteLocker()
{
    if (!m_lock)
        return;
    VxAnnounceHandOff(m_lock);
    m_lock->unlock();
}

void CVxReadWriteLocker::acquired() const
{
    if (m_lock)
        VxAcceptHandOff(m_lock);
}

QReadWriteLock* VxNewReadWriteLock(void* place)
{
    return new (place) QReadWriteLock(QReadWriteLock::NonRecursive);
}
