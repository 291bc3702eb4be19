#pragma once

#include "CPluxVideoEffectInstanceCallback.h"

class CVxPluginGraphEffectInstanceContext;

// What a plug-in node's instance asks for its parameter values: answered from the node's graph
// parameters by the instance context, false while none is attached. The context detaches itself
// before it goes, since the plug-in effect context may keep the instance (and this) longer.
class CVxPluginGraphEffectCallback : public CPluxVideoEffectInstanceCallback {
public:
    void SetContext(CVxPluginGraphEffectInstanceContext* context) { m_context = context; }
    bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) override;

private:
    CVxPluginGraphEffectInstanceContext* m_context = nullptr;
};
