#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxStringList.h"
#include "SPluxPluginEntry.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The process's one effect plug-in host. SDK initialisation makes it, has it load the plug-in
// libraries and keeps the owning count until the program ends; everything else finds it through
// instance(). It lives on the thread that made it: loading happens there, and the plug-in list and
// the maps are only read once loading is done.
class CPluxHost : public CVxRefCountedObjBase {
public:
    // Becomes the process's host; the destructor clears that again.
    CPluxHost();

    // The host, or null when none exists. No count is added.
    static CPluxHost* instance();

    // Loads each library of the list (a path already loaded is skipped) and lets go of every
    // library that holds no registered plug-in.
    void loadPlugins(const CVxStringList& paths);

    std::uint32_t pluginCount() const;
    // In registration order; null when index is not below pluginCount().
    SPluxPluginEntry* pluginAt(std::uint32_t index) const;
    // Null when no plug-in has the identifier (compared byte for byte).
    SPluxPluginEntry* findPlugin(const CVxByteArray& identifier) const;
    // Adds a described plug-in under its identifier; a second plug-in of a taken identifier is
    // refused (false). The libraries' records come this way once they are read; tests describe
    // plug-ins of their own.
    bool registerPlugin(std::unique_ptr<SPluxPluginEntry> entry);

protected:
    ~CPluxHost() override;

private:
    void loadPluginLibrary(const CVxString& path);
    void unloadUnusedLibraries();

    std::unordered_map<CVxString, std::unique_ptr<SPluxPluginLibrary>> m_libraries;
    std::vector<std::unique_ptr<SPluxPluginEntry>> m_plugins;
    // The entries of m_plugins by identifier.
    std::unordered_map<CVxByteArray, SPluxPluginEntry*> m_pluginsByIdentifier;
};
