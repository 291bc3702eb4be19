#pragma once

#include "CMnBackend.h"
#include "CMnTensor.h"

// Gives a tensor that an execution needs only while it runs a block of the backend's dynamic plan
// and hands it back at once, so that later units reuse the memory. False when the backend refuses.
inline bool planRunScratch(CMnBackend* backend, CMnTensor& tensor)
{
    if (!backend->OnAcquireBuffer(&tensor, CMnStorageType::Dynamic))
        return false;
    backend->OnReleaseBuffer(&tensor, CMnStorageType::Dynamic);
    return true;
}

// Two tensors that are used together: both are held while the second is acquired, so that they get
// blocks of their own.
inline bool planRunScratches(CMnBackend* backend, CMnTensor& first, CMnTensor& second)
{
    if (!backend->OnAcquireBuffer(&first, CMnStorageType::Dynamic))
        return false;
    const bool acquired = planRunScratch(backend, second);
    backend->OnReleaseBuffer(&first, CMnStorageType::Dynamic);
    return acquired;
}
