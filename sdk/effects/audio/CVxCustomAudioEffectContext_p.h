#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxCustomAudioEffectContext.h"

#include <mutex>

// The state of one use of "custom_audio_effect": the renderer the host installed. The host sets it
// from its own thread while the audio source's thread reads it, so the pointer is guarded; the
// renderer itself is called without the lock, through a reference of the caller's own.
class CVxCustomAudioEffectContext : public CVxBaseEffectContext, public IVxCustomAudioEffectContext {
public:
    explicit CVxCustomAudioEffectContext(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxCustomAudioEffectContext, then the base context's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    void SetRenderer(IVxCustomAudioEffectRenderer* renderer) override;
    IVxCustomAudioEffectRenderer* GetRenderer() override;

protected:
    // A reset keeps the renderer: it belongs to the host, not to the clip's position.
    void OnReset(void* argument1, void* argument2, void* argument3) override;

private:
    ~CVxCustomAudioEffectContext() override;

    std::mutex m_mutex;
    CVxComPtr<IVxCustomAudioEffectRenderer> m_renderer;
};
