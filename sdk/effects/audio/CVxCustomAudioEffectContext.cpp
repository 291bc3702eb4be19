#include "CVxCustomAudioEffectContext_p.h"

CVxCustomAudioEffectContext::CVxCustomAudioEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxCustomAudioEffectContext::~CVxCustomAudioEffectContext() = default;

VxResult CVxCustomAudioEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxCustomAudioEffectContext))
        return VxGetInterface(static_cast<IVxCustomAudioEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxCustomAudioEffectContext::SetRenderer(IVxCustomAudioEffectRenderer* renderer)
{
    if (renderer)
        renderer->AddRef();
    CVxComPtr<IVxCustomAudioEffectRenderer> previous(renderer);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_renderer.swap(previous);
    }
    // The previous renderer is released outside the lock: its destructor is the host's code.
}

IVxCustomAudioEffectRenderer* CVxCustomAudioEffectContext::GetRenderer()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    IVxCustomAudioEffectRenderer* renderer = m_renderer.get();
    if (renderer)
        renderer->AddRef();
    return renderer;
}

void CVxCustomAudioEffectContext::OnReset(void*, void*, void*)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
}
