#pragma once

#include "CVxAppFxDesc.h"
#include "VxBuiltinEffects.h"

#include <memory>

using VxBuiltinDescriptorLookup = VxResult (*)(const char* name, IVxEffectDescriptor** out);

// Every factory's steps: the built-in descriptor by internal name (null, silently, when there is
// none), then a Desc initialised over it; the lookup's reference is released on return.
template <typename Desc>
std::unique_ptr<CVxAppFxDesc> VxCreateAppFxDesc(VxBuiltinDescriptorLookup lookup, const char* builtinName)
{
    IVxEffectDescriptor* raw = nullptr;
    lookup(builtinName, &raw);
    if (!raw)
        return nullptr;
    const CVxComPtr<IVxEffectDescriptor> builtin(raw);
    auto desc = std::make_unique<Desc>();
    desc->initFromBuiltinDescriptor(builtin.get());
    return desc;
}
