/*
 * Forwards a plug-in's parameter request to the attached instance context, refusing a null name.
 */
#include "CVxPluginGraphEffectCallback.h"

#include "CVxPluginGraphEffectInstanceContext.h"

bool CVxPluginGraphEffectCallback::GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs])
{
    return m_context && name && m_context->GetParamValue(CVxByteArray(name), time, outputs);
}
