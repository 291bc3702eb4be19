#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"

// The creators of a built-in video effect, as its registry row takes them (VxBuiltinEffects.h):
//
//     const CVxBuiltinVideoEffectRegistration kFastBlurRegistration("fast blur",
//         VxCreateVideoEffectDescriptor<CVxFastBlurDescriptor>,
//         VxCreateVideoEffect<CVxFastBlurDescriptor, CVxFastBlurEffect>);
//
// Descriptor is a CVxBaseEffectDescriptor constructed from the name, Effect a CVxBaseVideoEffect
// with a default constructor. Every effect gets a descriptor object of its own.

template <typename Descriptor> VxResult VxCreateVideoEffectDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    auto* descriptor = new Descriptor(name);
    descriptor->Initialize(true);
    *out = descriptor;
    return VxResultSuccess;
}

// A null resource manager is refused with VxResultNullPointer unless the effect's flags say it may
// go without one.
template <typename Descriptor, typename Effect>
VxResult VxCreateVideoEffect(
    const char* name, IVxVideoEffectResourceManager* resourceManager, std::int32_t creationFlag, IVxVideoEffect** out)
{
    if (!out)
        return VxResultNullPointer;
    CVxComPtr<Descriptor> descriptor(new Descriptor(name));
    descriptor->Initialize(true);
    if (!resourceManager) {
        SVxEffectInfo info;
        descriptor->GetEffectInfo(&info);
        if (!(info.flags & VxVideoEffectNoResourceManager))
            return VxResultNullPointer;
    }
    auto* effect = new Effect();
    effect->InitEffect(descriptor.get(), resourceManager, creationFlag);
    *out = effect->videoEffect();
    return VxResultSuccess;
}
