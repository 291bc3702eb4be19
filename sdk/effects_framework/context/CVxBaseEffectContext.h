#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectContext.h"

// The base of every effect context: it keeps the descriptor, the creation flag and the once-only
// rule of Cleanup, and leaves the work to three hooks. Used by the rendering thread of its effect;
// nothing is locked.
class CVxBaseEffectContext : public CVxLightUnknown, public IVxEffectContext {
public:
    VX_DECLARE_IUNKNOWN

    // IID_IVxEffectContext, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult GetEffectDescriptor(IVxEffectDescriptor** out) override;
    bool GetCreationFlag() override;
    void Reset(void* argument1, void* argument2, void* argument3) override;
    void Cleanup(void* argument1, void* argument2, void* argument3) override;
    void ReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

    // Set by the descriptor that created the context, to the flag its caller passed.
    void SetCreationFlag(bool flag) { m_creationFlag = flag; }

protected:
    // Keeps a reference to the descriptor, which may be null.
    explicit CVxBaseEffectContext(IVxEffectDescriptor* descriptor);
    ~CVxBaseEffectContext() override;

    virtual void OnReset(void* argument1, void* argument2, void* argument3);
    virtual void OnCleanup(void* argument1, void* argument2, void* argument3);
    virtual void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3);

private:
    bool m_cleanedUp = false;
    bool m_creationFlag = false;
    CVxComPtr<IVxEffectDescriptor> m_descriptor;
};
