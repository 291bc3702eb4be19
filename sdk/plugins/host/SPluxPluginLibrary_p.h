#pragma once

#include "CVxString.h"
#include "PluxPlugin.h"

#include <QLibrary>

// A plug-in library the host keeps, with the two entry points every plug-in library exports.
// Destroying the record unloads the library unless keepMapped says its code is still in use.
struct SPluxPluginLibrary {
    explicit SPluxPluginLibrary(const CVxString& path);
    ~SPluxPluginLibrary();
    SPluxPluginLibrary(const SPluxPluginLibrary&) = delete;
    SPluxPluginLibrary& operator=(const SPluxPluginLibrary&) = delete;

    const CVxString path;
    QLibrary library;
    // Registered plug-ins of this library; at 0 the library is unused.
    int registeredCount = 0;
    // Live effect instances still run the library's code.
    bool keepMapped = false;
    PluxGetNumberOfPluginsFunction getNumberOfPlugins = nullptr;
    PluxGetPluginFunction getPlugin = nullptr;
};
