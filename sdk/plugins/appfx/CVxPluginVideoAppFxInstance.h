#pragma once

#include "CPluxVideoEffectInstance.h"
#include "CVxAppFxInstance.h"
#include "CVxPluginVideoAppFxCallback.h"

#include <atomic>

// An applied plug-in effect: its values and keyframes, and the plug-in instance made with it. The
// instance goes into every "plugin video fx" context the engine makes for it, and the plug-in asks
// for its values through the callback at render time.
class CVxPluginVideoAppFxInstance : public CVxAppFxInstance {
public:
    CVxPluginVideoAppFxInstance(const CVxAppFxDesc* descriptor, CVxRefPtr<CPluxVideoEffectInstance> pluginInstance,
        CVxRefPtr<CVxPluginVideoAppFxCallback> callback);

    CPluxVideoEffectInstance* pluginInstance() const { return m_pluginInstance.get(); }
    // Gives the plug-in instance to a "plugin video fx" context; other contexts are left alone.
    void attachToEffectContext(IVxEffectContext* context);
    // The value of the plug-in parameter at a time in milliseconds since the effect's start,
    // through the output pointers its type needs; "Progress" is the plug-in instance's progress.
    // Texts stay valid until the next text request on the same thread.
    bool getParamValue(
        const char* name, double time, void* const outputs[CPluxVideoEffectInstanceCallback::kMaxOutputs]);

protected:
    ~CVxPluginVideoAppFxInstance() override;
    void onEffectContextCreated(IVxEffectContext* context) override { attachToEffectContext(context); }

private:
    const CVxRefPtr<CPluxVideoEffectInstance> m_pluginInstance;
    const CVxRefPtr<CVxPluginVideoAppFxCallback> m_callback;
    // A context releases the plug-in instance once it holds it.
    std::atomic<bool> m_handedToContext { false };
};
