#include "CVxPluginStoryboardEffectCallback.h"

#include "CVxPluginStoryboardEffectInstanceContext.h"

bool CVxPluginStoryboardEffectCallback::GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs])
{
    return m_context && m_context->GetParamValue(name, time, outputs);
}
