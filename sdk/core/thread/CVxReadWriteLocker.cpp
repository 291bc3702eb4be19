/*
 * Constructs a non-recursive Qt lock inside storage the caller supplies.
 */
#include "CVxReadWriteLocker.h"

#include <new>

QReadWriteLock* VxNewReadWriteLock(void* place)
{
    return new (place) QReadWriteLock(QReadWriteLock::NonRecursive);
}
