#pragma once

#include "CPluxParameterSetDescriptor.h"

struct PluxPlugin;
struct SPluxPluginLibrary;

// What a plug-in's effects are.
enum EPluxPluginKind : std::int32_t { PluxPluginFilter = 0, PluxPluginTransition = 1 };

// One registered plug-in: the record that passed description and the library that holds it. The
// host owns every entry; callers keep the pointers the host gives them no longer than the host.
struct SPluxPluginEntry {
    SPluxPluginLibrary* library = nullptr;
    // Owned by the library.
    PluxPlugin* record = nullptr;
    // Read from the record when it is registered.
    CVxByteArray identifier;
    std::int32_t kind = PluxPluginFilter;
    CPluxParameterSetDescriptor parameters;
};
