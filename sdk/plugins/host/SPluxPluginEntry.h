#pragma once

struct PluxPlugin;
struct SPluxPluginLibrary;

// One registered plug-in: the record that passed description and the library that holds it. The
// host owns every entry; callers keep the pointers the host gives them no longer than the host.
struct SPluxPluginEntry {
    SPluxPluginLibrary* library = nullptr;
    // Owned by the library.
    PluxPlugin* record = nullptr;
};
