#pragma once

#include "CPluxParameterSetDescriptor.h"
#include "CVxStoryboardEffectDef.h"
#include "IVxStoryboardPluginFilterDefs.h"

// The storyboard's definitions of the host's filter plug-ins, "plugin:" + identifier, each with the
// plug-in's parameters that map onto storyboard types; installed in every registry from start-up.
class CVxStoryboardPluginFilterDefs : public IVxStoryboardPluginFilterDefs {
public:
    void AddPluginFilterDefs(CVxStoryboardParamRegistry& registry) override;

    // Declares each parameter whose properties can all be read: integers and doubles as floats
    // with their range, booleans, colours and strings; other types are left out.
    static void DeclarePluginParams(CVxStoryboardEffectDef& definition, const CPluxParameterSetDescriptor& parameters);
};
