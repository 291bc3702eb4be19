#pragma once

#include "CVxBaseWebReader.h"
#include "CVxHttpRequest.h"
#include "CVxString.h"

#include <cstdint>

// One slice request in flight, owned by the web reader manager's queue (GUI thread). Several
// demands and prefetches of the same slice share it.
struct SVxPendingWebRequest {
    CVxRefPtr<CVxHttpRequest> request;
    CVxString url;
    CVxString localPath; // the slice file to write; empty for region readers
    CVxRefPtr<CVxBaseWebReader> reader;
    int sliceIndex = -1;
    std::int32_t demandCount = 0; // readers that need the slice now
    std::int32_t prefetchCount = 0; // prefetches that asked for it
};
