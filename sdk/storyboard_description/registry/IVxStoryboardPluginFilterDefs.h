#pragma once

class CVxStoryboardParamRegistry;

// What a registry asks of the plug-in host when it is built: a definition "plugin:" + identifier
// for every filter plug-in, added after the built-in table. The library that knows the host
// installs its answer; until then registries hold no plug-in filters.
class IVxStoryboardPluginFilterDefs {
public:
    virtual ~IVxStoryboardPluginFilterDefs() = default;
    // Adds the definitions through CVxStoryboardParamRegistry::RegisterEffectDef.
    virtual void AddPluginFilterDefs(CVxStoryboardParamRegistry& registry) = 0;
};

// Not owned; it must outlive every registry built while it is installed. Null removes it. Any
// thread may install, normally once at start-up.
void VxInstallStoryboardPluginFilterDefs(IVxStoryboardPluginFilterDefs* defs);
IVxStoryboardPluginFilterDefs* VxStoryboardPluginFilterDefs();
