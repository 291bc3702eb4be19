#pragma once

#include "CVxThreadStorage.h"

// Per-thread storage values for tests, standing in for those the thread runtime keeps with each
// thread's data. Install with CVxThreadStorage::setValuesLookup and remove again afterwards.
inline VxThreadStorageValues* VxTestThreadValues()
{
    thread_local VxThreadStorageValues values;
    return &values;
}
