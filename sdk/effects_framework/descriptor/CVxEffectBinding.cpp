/*
 * Holds an effect's descriptor together with a copy of its info, and answers the read-only
 * interface calls from the two. bind has to run first, because the create calls go straight to the
 * descriptor.
 */
#include "CVxEffectBinding.h"

void CVxEffectBinding::bind(IVxEffectDescriptor* descriptor)
{
    descriptor->AddRef();
    m_descriptor.reset(descriptor);
    descriptor->GetEffectInfo(&m_info);
}

VxResult CVxEffectBinding::GetEffectDescriptor(IVxEffectDescriptor** out) const
{
    if (!out)
        return VxResultNullPointer;
    *out = m_descriptor.get();
    if (*out)
        (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxEffectBinding::GetEffectInfo(SVxEffectInfo* out) const
{
    if (!out)
        return VxResultNullPointer;
    *out = m_info;
    return VxResultSuccess;
}

VxResult CVxEffectBinding::CreateEffectSettings(IVxEffectSettings** out) const
{
    if (!out)
        return VxResultNullPointer;
    return m_descriptor->CreateEffectSettings(out);
}

VxResult CVxEffectBinding::CreateEffectContext(
    std::uint32_t contextFlag, bool creationFlag, IVxEffectContext** out) const
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    // The context bit differs by kind, 0x4 for video and 0x2 for audio, so the caller passes its
    // own; *out is already null on refusal.
    if (!(m_info.flags & contextFlag))
        return VxResultNotImplemented;
    return m_descriptor->CreateEffectContext(creationFlag, out);
}
