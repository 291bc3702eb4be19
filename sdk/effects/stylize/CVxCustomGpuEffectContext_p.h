#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxCustomGpuVideoEffectContext.h"

#include <mutex>

// The state of one use of "custom gpu": the caller's renderer and the user object handed to it. The
// user object is set from the engine's thread while frames render, so both are guarded; the objects
// themselves are called and released without the lock.
class CVxCustomGpuEffectContext : public CVxBaseEffectContext, public IVxCustomGpuVideoEffectContext {
public:
    explicit CVxCustomGpuEffectContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxCustomGpuVideoEffectContext, then the base context's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetRenderer(IVxCustomVideoEffectRenderer* renderer) override;
    void GetRenderer(IVxCustomVideoEffectRenderer** out) override;
    void SetUserObject(IUnknown* object) override;
    // The user object with a reference of the caller's own.
    CVxComPtr<IUnknown> TakeUserObject();

protected:
    // A reset drops the user object; the renderer stays, it belongs to the caller.
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    ~CVxCustomGpuEffectContext() override;

    std::mutex m_mutex;
    CVxComPtr<IVxCustomVideoEffectRenderer> m_renderer;
    CVxComPtr<IUnknown> m_userObject;
};
