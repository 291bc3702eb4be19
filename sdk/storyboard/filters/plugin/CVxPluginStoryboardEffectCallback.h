#pragma once

#include "CPluxVideoEffectInstanceCallback.h"

class CVxPluginStoryboardEffectInstanceContext;

// The callback a plug-in instance of a "plugin:" element asks for its values through: answered by
// the element's instance context once it is set (the context owns the instance, which holds this
// callback, so the pointer back is not counted).
class CVxPluginStoryboardEffectCallback : public CPluxVideoEffectInstanceCallback {
public:
    void SetInstanceContext(CVxPluginStoryboardEffectInstanceContext* context) { m_context = context; }
    // False while no instance context is set.
    bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) override;

private:
    CVxPluginStoryboardEffectInstanceContext* m_context = nullptr;
};
