#include "VxAppFxRegistry.h"

#include "CVxMessageLogger.h"
#include "VxAppFxDescClasses.h"

namespace {

struct SVxAppFxEntry {
    const char* name;
    VxAppFxFactory factory;
};

template <std::size_t N> SVxAppFxRegistry registryOf(const SVxAppFxEntry (&entries)[N])
{
    SVxAppFxRegistry registry;
    for (const SVxAppFxEntry& entry : entries) {
        registry.names.emplace_back(entry.name);
        registry.factories.emplace(registry.names.back(), entry.factory);
    }
    return registry;
}

#define VX_VIDEO_ENTRY(Class, displayName, builtinName, transition) { displayName, &Class::create },
#define VX_AUDIO_ENTRY(Class, displayName, builtinName, reportedName, transition) { displayName, &Class::create },

const SVxAppFxEntry kVideoEntries[] = { VX_VIDEO_APPFX_LIST(VX_VIDEO_ENTRY) };
const SVxAppFxEntry kAudioEntries[] = { VX_AUDIO_APPFX_LIST(VX_AUDIO_ENTRY) };

void appendNames(const SVxAppFxRegistry& registry, std::vector<CVxByteArray>* names)
{
    names->insert(names->end(), registry.names.begin(), registry.names.end());
}

} // namespace

const SVxAppFxRegistry& VxVideoAppFxRegistry()
{
    static const SVxAppFxRegistry registry = registryOf(kVideoEntries);
    return registry;
}

const SVxAppFxRegistry& VxAudioAppFxRegistry()
{
    static const SVxAppFxRegistry registry = registryOf(kAudioEntries);
    return registry;
}

std::unique_ptr<CVxAppFxDesc> createAppFxDescByName(const char* name, const SVxAppFxRegistry& registry)
{
    if (!name)
        return nullptr;
    const auto it = registry.factories.find(CVxByteArray(name));
    if (it == registry.factories.end()) {
        CVxMessageLogger().error("Unrecognized AppFx: %s", name);
        return nullptr;
    }
    return it->second();
}

std::unique_ptr<CVxAppFxDesc> createVideoAppFxDesc(const char* name)
{
    return createAppFxDescByName(name, VxVideoAppFxRegistry());
}

std::unique_ptr<CVxAppFxDesc> createAudioAppFxDesc(const char* name)
{
    return createAppFxDescByName(name, VxAudioAppFxRegistry());
}

void listVideoAppFxNames(std::vector<CVxByteArray>* names)
{
    appendNames(VxVideoAppFxRegistry(), names);
}

void listAudioAppFxNames(std::vector<CVxByteArray>* names)
{
    appendNames(VxAudioAppFxRegistry(), names);
}
