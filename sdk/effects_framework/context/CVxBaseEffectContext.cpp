/*
 * Keeps what effect contexts have in common and routes the lifecycle calls to hooks that do
 * nothing here, so a subclass overrides just those it needs. Reset and ReleaseCachedResources
 * reach their hooks on every call, even after Cleanup, while Cleanup is guarded by a flag.
 */
#include "CVxBaseEffectContext.h"

#include "IVxEffectDescriptor.h"

CVxBaseEffectContext::CVxBaseEffectContext(IVxEffectDescriptor* descriptor)
    : m_descriptor(descriptor)
{
    // The smart pointer adopts the raw pointer without adding a reference, so the one it later
    // releases is added here.
    if (descriptor)
        descriptor->AddRef();
}

CVxBaseEffectContext::~CVxBaseEffectContext() = default;

VxResult CVxBaseEffectContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxEffectContext))
        return VxGetInterface(static_cast<IVxEffectContext*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxBaseEffectContext::GetEffectDescriptor(IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_descriptor.get();
    // The caller owns this reference; without a descriptor the call still succeeds and gives null.
    if (*out)
        (*out)->AddRef();
    return VxResultSuccess;
}

bool CVxBaseEffectContext::GetCreationFlag()
{
    return m_creationFlag;
}

void CVxBaseEffectContext::Reset(void* argument1, void* argument2, void* argument3)
{
    OnReset(argument1, argument2, argument3);
}

void CVxBaseEffectContext::Cleanup(void* argument1, void* argument2, void* argument3)
{
    // Reset does not clear the flag, so a context that was cleaned up and then reset is not
    // cleaned up again.
    if (m_cleanedUp)
        return;
    OnCleanup(argument1, argument2, argument3);
    m_cleanedUp = true;
}

void CVxBaseEffectContext::ReleaseCachedResources(void* argument1, void* argument2, void* argument3)
{
    OnReleaseCachedResources(argument1, argument2, argument3);
}

void CVxBaseEffectContext::OnReset(void*, void*, void*) { }

void CVxBaseEffectContext::OnCleanup(void*, void*, void*) { }

void CVxBaseEffectContext::OnReleaseCachedResources(void*, void*, void*) { }
