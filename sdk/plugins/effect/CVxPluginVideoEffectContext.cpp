/*
 * Keeps one counted reference to the plug-in instance between renders and gives it up on cleanup.
 * Cleanup issues CleanupInstance inside a GL scope if the instance was initialised, has the host
 * release the instance, and only then drops the context's own count, which keeps the instance
 * alive through those calls. A purge just passes the action on and keeps the instance for later
 * renders.
 */
#include "CVxPluginVideoEffectContext_p.h"

#include "CPluxHost.h"
#include "CVxMessageLogger.h"
#include "CVxOglTextureAccessScope.h"

namespace {

// Only OpenGL instances are rendered here, so only they are given actions.
bool pluginContextRendersWithGL(const CPluxVideoEffectInstance* instance)
{
    return instance && instance->renderContext() == kPluxRenderContextOpenGL;
}

} // namespace

CVxPluginVideoEffectContext::CVxPluginVideoEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxPluginVideoEffectContext::~CVxPluginVideoEffectContext() = default;

VxResult CVxPluginVideoEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxPluginVideoEffectContext))
        return VxGetInterface(static_cast<IVxPluginVideoEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxPluginVideoEffectContext::SetEffectInstance(CPluxVideoEffectInstance* instance)
{
    // The new count is taken before the old one is dropped, so setting the same instance again
    // cannot free it. The pointer takes over this count.
    if (instance)
        instance->addRef();
    m_instance.reset(instance);
}

void CVxPluginVideoEffectContext::GetEffectInstance(CPluxVideoEffectInstance** out)
{
    if (!out)
        return;
    *out = m_instance.get();
    if (*out)
        (*out)->addRef();
}

void CVxPluginVideoEffectContext::OnCleanup(void*, void*, void*)
{
    if (!pluginContextRendersWithGL(m_instance.get()))
        return;
    if (m_instance->isInitialized()) {
        if (const auto scope = CVxOglTextureAccessScope::Begin(nullptr, nullptr, 0, nullptr, 0)) {
            if (m_instance->issueAction(kPluxActionCleanupInstance) != kPluxResultOk)
                CVxMessageLogger().error("Failed to issue CleanupInstance action to effect instance!");
            // Cleared even when the plug-in reports failure, so a later render would have to
            // initialise the instance again.
            m_instance->setInitialized(false);
        }
    }
    CPluxHost* host = CPluxHost::instance();
    if (!host) {
        CVxMessageLogger().error("Zelvan FX plugin host is missing!");
        return;
    }
    host->releaseEffectInstance(m_instance.get());
    m_instance.reset();
}

void CVxPluginVideoEffectContext::OnReleaseCachedResources(void*, void*, void*)
{
    if (!pluginContextRendersWithGL(m_instance.get()))
        return;
    const auto scope = CVxOglTextureAccessScope::Begin(nullptr, nullptr, 0, nullptr, 0);
    if (scope && m_instance->issueAction(kPluxActionReleaseCachedResources) != kPluxResultOk)
        CVxMessageLogger().error("Failed to issue ReleaseCachedResources action!");
}
