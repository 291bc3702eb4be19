#pragma once

#include "IVxEffectDescriptor.h"

// The descriptor creator of a built-in audio effect, as its registry row takes it. Descriptor is a
// CVxBaseEffectDescriptor constructed from the name.
template <typename Descriptor> VxResult VxCreateAudioEffectDescriptor(const char* name, IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    auto* descriptor = new Descriptor(name);
    descriptor->Initialize(false);
    *out = descriptor;
    return VxResultSuccess;
}
