#pragma once

#include "CPluxVideoEffectInstanceCallback.h"

#include <mutex>

class CVxPluginVideoAppFxInstance;

// Answers a plug-in instance's value requests from the application instance that owns it. The
// plug-in instance owns the callback and may outlive the application instance (in an effect
// context the engine still renders with), so the back pointer is cleared under the mutex when the
// application instance goes; a request then answers false. Requests come on render threads.
class CVxPluginVideoAppFxCallback : public CPluxVideoEffectInstanceCallback {
public:
    void setInstance(CVxPluginVideoAppFxInstance* instance);
    bool GetParamValue(const char* name, double time, void* const outputs[kMaxOutputs]) override;

private:
    std::mutex m_mutex;
    CVxPluginVideoAppFxInstance* m_instance = nullptr;
};
