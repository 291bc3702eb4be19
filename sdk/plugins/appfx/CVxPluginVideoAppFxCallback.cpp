#include "CVxPluginVideoAppFxCallback.h"

#include "CVxPluginVideoAppFxInstance.h"

void CVxPluginVideoAppFxCallback::setInstance(CVxPluginVideoAppFxInstance* instance)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_instance = instance;
}

// Held through the answer, so that the application instance cannot go while it reads.
bool CVxPluginVideoAppFxCallback::GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs])
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_instance && m_instance->getParamValue(name, time, outputs);
}
