#pragma once

#include "CVxAppFxDesc.h"

struct SPluxPluginEntry;

// A described plug-in as the application effect "plugin:" + its identifier, over the built-in
// "plugin video fx": one application parameter per plug-in parameter, under the ids -1000000 - i.
// Made at registration and read by any thread afterwards; the host's entry outlives it.
class CVxPluginVideoAppFxDesc : public CVxAppFxDesc {
public:
    explicit CVxPluginVideoAppFxDesc(SPluxPluginEntry* plugin);

    // The common parameters, then the plug-in's; false when a parameter cannot be read or declared.
    bool declarePluginParams(IVxEffectDescriptor* builtin);

    // Null without a host, for an unknown plug-in or when the plug-in refuses an instance.
    CVxRefPtr<CVxAppFxInstance> createInstance() const override;
    CVxByteArray getName() const override { return m_name; }
    bool isTransition() const override;
    bool isVideoFx() const override { return true; }

protected:
    // The plug-in's parameters are declared by declarePluginParams, after the common ones.
    void declareParams() override { }

private:
    bool declarePluginParam(std::uint32_t index);

    SPluxPluginEntry* m_plugin;
    CVxByteArray m_identifier;
    CVxByteArray m_name;
};
