#pragma once

#include "CVxThreadStorage.h"

// Per-thread storage values for tests, standing in for those the thread runtime keeps with each
// thread's data, so that a test starts from fresh values. Install with
// CVxThreadStorage::setValuesLookup and put the lookup it answers back afterwards.
inline VxThreadStorageValues* VxTestThreadValues()
{
    thread_local VxThreadStorageValues values;
    return &values;
}
