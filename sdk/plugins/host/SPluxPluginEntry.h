#pragma once

#include "CPluxVideoEffectDescriptor.h"
#include "CVxString.h"

struct SPluxPluginLibrary;

// One registered plug-in: its record, the library that holds it and what it described. The host
// owns every entry; callers keep the pointers it gives them no longer than the host.
struct SPluxPluginEntry {
    SPluxPluginLibrary* library = nullptr;
    // Owned by the library.
    const PluxPlugin* record = nullptr;
    // The descriptor's label after Describe.
    CVxString name;
    CVxRefPtr<CPluxVideoEffectDescriptor> descriptor;
    // The render contexts the plug-in listed, as bits.
    std::int32_t contextMask = 0;
};
