#pragma once

#include "CVxString.h"

#include <QLibrary>

#include <cstdint>

struct PluxPlugin;

using PluxGetNumberOfPluginsFunction = std::int32_t (*)();
using PluxGetPluginFunction = PluxPlugin* (*)(std::int32_t index);

// A plug-in library the host keeps, with the two entry points every plug-in library exports. The
// library is unloaded when its record goes, so dropping a record is all it takes to let go of it.
struct SPluxPluginLibrary {
    explicit SPluxPluginLibrary(const CVxString& path);
    ~SPluxPluginLibrary();
    SPluxPluginLibrary(const SPluxPluginLibrary&) = delete;
    SPluxPluginLibrary& operator=(const SPluxPluginLibrary&) = delete;

    const CVxString path;
    QLibrary library;
    // Registered plug-ins of this library; at 0 the library is unused.
    int registeredCount = 0;
    PluxGetNumberOfPluginsFunction getNumberOfPlugins = nullptr;
    PluxGetPluginFunction getPlugin = nullptr;
};
