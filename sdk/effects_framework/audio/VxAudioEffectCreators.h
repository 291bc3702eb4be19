#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioEffect.h"
#include "IVxAudioSamplesAllocator.h"

// The creators of a built-in audio effect, as its registry row takes them (VxBuiltinEffects.h).
// Descriptor is a CVxBaseEffectDescriptor constructed from the name, Effect a CVxBaseAudioEffect
// with a default constructor; every effect gets a descriptor object of its own.

template <typename Descriptor> VxResult VxCreateAudioEffectDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    auto* descriptor = new Descriptor(name);
    descriptor->Initialize(false);
    *out = descriptor;
    return VxResultSuccess;
}

template <typename Descriptor, typename Effect>
VxResult VxCreateAudioEffect(const char* name, IVxAudioSamplesAllocator* allocator, IVxAudioEffect** out)
{
    if (!out)
        return VxResultNullPointer;
    CVxComPtr<Descriptor> descriptor(new Descriptor(name));
    descriptor->Initialize(false);
    auto* effect = new Effect();
    effect->InitEffect(descriptor.get(), allocator);
    *out = effect->audioEffect();
    return VxResultSuccess;
}
