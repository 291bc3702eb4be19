#pragma once

#include "CPluxObject.h"
#include "CPluxPropertySet.h"
#include "CPluxVideoEffectInstance.h"
#include "CVxByteArray.h"
#include "CVxString.h"
#include "CVxStringList.h"
#include "SPluxPluginEntry.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CPluxVideoEffectInstanceCloser;
struct SPluxPluginLibrary;

// The process's one effect plug-in host. SDK initialisation makes it, has it load the plug-in
// libraries and keeps the owning count until the program ends; everything else finds it through
// instance(). It owns the definition tables and the suites the plug-ins reach it through. Loading
// and registration happen on the thread that made it, and the plug-in list and maps are only read
// afterwards; instances may be created and released on any thread (the live set has a mutex), and
// DestroyInstance runs on the creating thread or, through the closer, on the host's.
class CPluxHost : public CPluxObject {
public:
    // Becomes the process's host; the destructor clears that again.
    CPluxHost();

    // The host, or null when none exists. No count is added.
    static CPluxHost* instance();

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    // Loads each library of the list (a path already loaded is skipped), registers the plug-ins of
    // every loaded library and lets go of the libraries that hold none.
    void loadPlugins(const CVxStringList& paths);

    std::uint32_t pluginCount() const;
    // In registration order; null when index is not below pluginCount().
    SPluxPluginEntry* pluginAt(std::uint32_t index) const;
    // Null when no plug-in has the identifier (compared byte for byte).
    SPluxPluginEntry* findPlugin(const CVxByteArray& identifier) const;

    // A new instance with a count for the caller, after a successful CreateInstance on the calling
    // thread; null when the plug-in lacks the render context or refuses.
    CVxRefPtr<CPluxVideoEffectInstance> createEffectInstance(
        SPluxPluginEntry* plugin, std::int32_t renderContext, CPluxVideoEffectInstanceCallback* callback);
    void releaseEffectInstance(CPluxVideoEffectInstance* instance);

    // The suite's table, or null for another handle than the host's or an unknown id.
    static const void* fetchSuite(PluxPropertySetHandle host, std::int32_t suiteId);

protected:
    ~CPluxHost() override;

private:
    void loadPluginLibrary(const CVxString& path);
    void registerPlugins(SPluxPluginLibrary& library);
    bool describePlugin(SPluxPluginEntry& entry);
    void unregisterPlugin(SPluxPluginEntry* entry);
    void unloadUnusedLibraries();
    void unloadAll();
    // Whether a live instance runs the descriptor's code, or any descriptor of the library's.
    bool hasLiveInstances(const CPluxVideoEffectDescriptor* descriptor, const SPluxPluginLibrary* library);

    CPluxPropertySet m_properties;
    PluxHostInfo m_hostInfo {};
    PluxPropertySuite m_propertySuite {};
    PluxParameterSuite m_parameterSuite {};
    PluxEffectSuite m_effectSuite {};
    std::unordered_map<CVxString, std::unique_ptr<SPluxPluginLibrary>> m_libraries;
    std::vector<std::unique_ptr<SPluxPluginEntry>> m_plugins;
    // The entries of m_plugins by identifier.
    std::unordered_map<CVxByteArray, SPluxPluginEntry*> m_pluginsByIdentifier;
    std::mutex m_liveMutex;
    std::unordered_set<CPluxVideoEffectInstance*> m_liveInstances;
    std::unique_ptr<CPluxVideoEffectInstanceCloser> m_closer;
};
