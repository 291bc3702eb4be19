/*
 * Creates on demand the two effect contexts an instance can hold, one from the descriptor's
 * built-in effect and one from a storyboard effect the caller supplies, and releases both on
 * detach. A getter looks under the shared lock first and takes the exclusive lock just when it may
 * have to create. Detaching is final: m_detached stays set and stops later creation.
 */
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "IVxEffectContext.h"
#include "IVxEffectContextReleaser.h"
#include "IVxVideoEffect.h"

#include <mutex>

namespace {

// Cleanup runs here only without an owner or when the owner declines, so that the resources are
// not released twice.
void releaseResources(const CVxComPtr<IVxEffectContext>& context, IVxEffectContextReleaser* owner)
{
    if (!context)
        return;
    if (!owner || !owner->releaseEffectContext(context.get()))
        context->Cleanup(nullptr, nullptr, nullptr);
}

} // namespace

void CVxAppFxInstance::getEffectObject(CVxComPtr<IVxEffectContext>* out, bool create)
{
    // An instance that needs no context leaves the caller's pointer as it was instead of clearing
    // it.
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
    // Another thread may have created the context or detached the instance between the two locks,
    // so both are tested again.
    if (!m_effectContext && !m_detached) {
        IVxEffectDescriptor* raw = nullptr;
        m_descriptor->getBuiltinDescriptor(&raw);
        const CVxComPtr<IVxEffectDescriptor> builtin(raw);
        IVxEffectContext* context = nullptr;
        if (builtin)
            builtin->CreateEffectContext(false, &context);
        m_effectContext.reset(context);
        // The hook runs with the exclusive lock held and must not call anything that takes m_lock.
        if (context)
            onEffectContextCreated(context);
    }
    *out = m_effectContext;
}

// The effect matters for the first creation only: later calls get the stored context, whichever
// effect they pass.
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

void CVxAppFxInstance::detachEffect(IVxEffectContextReleaser* owner)
{
    std::unique_lock<std::shared_mutex> lock(m_lock);
    if (m_detached)
        return;
    m_detached = true;
    // Only video effects keep resources on the engine's video thread.
    IVxEffectContextReleaser* const releaser = m_descriptor->isVideoFx() ? owner : nullptr;
    // Release comes before reset, because the reset may drop the last reference to the context.
    releaseResources(m_effectContext, releaser);
    m_effectContext.reset();
    releaseResources(m_storyboardContext, releaser);
    m_storyboardContext.reset();
}
