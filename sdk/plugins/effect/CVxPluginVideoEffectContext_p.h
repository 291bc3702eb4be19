#pragma once

#include "CPluxVideoEffectInstance.h"
#include "CVxBaseEffectContext.h"
#include "IVxPluginVideoEffectContext.h"

// The state that one use of "plugin video fx" keeps from render to render: the plug-in instance its
// renders go to. Closing the context closes the instance (CleanupInstance, then the host's release);
// a purge passes on to the plug-in. Used on the rendering thread of its effect.
class CVxPluginVideoEffectContext : public CVxBaseEffectContext, public IVxPluginVideoEffectContext {
public:
    explicit CVxPluginVideoEffectContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxPluginVideoEffectContext, then the base context's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetEffectInstance(CPluxVideoEffectInstance* instance) override;
    void GetEffectInstance(CPluxVideoEffectInstance** out) override;

protected:
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    ~CVxPluginVideoEffectContext() override;

    CVxRefPtr<CPluxVideoEffectInstance> m_instance;
};
