#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "IVxEffectContext.h"
#include "IVxVideoEffect.h"

#include <mutex>

namespace {

void releaseResources(const CVxComPtr<IVxEffectContext>& context)
{
    if (context)
        context->Cleanup(nullptr, nullptr, nullptr);
}

} // namespace

void CVxAppFxInstance::getEffectObject(CVxComPtr<IVxEffectContext>* out, bool create)
{
    if (!out || !m_needsEffectContext)
        return;
    out->reset();
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        if (m_effectContext || !create || m_detached) {
            *out = m_effectContext;
            return;
        }
    }
    std::unique_lock<std::shared_mutex> lock(m_lock);
    if (!m_effectContext && !m_detached) {
        IVxEffectDescriptor* raw = nullptr;
        m_descriptor->getBuiltinDescriptor(&raw);
        const CVxComPtr<IVxEffectDescriptor> builtin(raw);
        IVxEffectContext* context = nullptr;
        if (builtin)
            builtin->CreateEffectContext(false, &context);
        m_effectContext.reset(context);
        if (context)
            onEffectContextCreated(context);
    }
    *out = m_effectContext;
}

void CVxAppFxInstance::getStoryboardEffectContext(IVxVideoEffect* effect, CVxComPtr<IVxEffectContext>* out, bool create)
{
    if (!out)
        return;
    out->reset();
    {
        std::shared_lock<std::shared_mutex> lock(m_lock);
        if (m_storyboardContext || !create || m_detached) {
            *out = m_storyboardContext;
            return;
        }
    }
    std::unique_lock<std::shared_mutex> lock(m_lock);
    if (!m_storyboardContext && !m_detached && effect) {
        IVxEffectContext* context = nullptr;
        effect->CreateEffectContext(false, &context);
        m_storyboardContext.reset(context);
    }
    *out = m_storyboardContext;
}

void CVxAppFxInstance::detachEffect()
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    if (m_detached)
        return;
    m_detached = true;
    releaseResources(m_effectContext);
    m_effectContext.reset();
    if (!m_descriptor->isVideoFx())
        return;
    releaseResources(m_storyboardContext);
    m_storyboardContext.reset();
}
