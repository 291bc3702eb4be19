#pragma once

#include "SVxEffectInfo.h"
#include "SVxParamDef.h"
#include "VxUnknown.h"

#include <vector>

class IVxEffectContext;
class IVxEffectSettings;

// {3279E202-D445-40F0-AB48-33E1798BEA46}
inline constexpr IID IID_IVxEffectDescriptor
    = { 0x3279E202, 0xD445, 0x40F0, { 0xAB, 0x48, 0x33, 0xE1, 0x79, 0x8B, 0xEA, 0x46 } };

// Describes one kind of effect: its name, flags and input counts, its typed parameters, how to make
// its settings and contexts, and the descriptors of the sub-effects it uses. Complete once created
// and never changed afterwards, so any thread may read it. Getters of objects give a new reference.
class IVxEffectDescriptor : public IUnknown {
public:
    // 1 for a video effect, 0 for an audio effect.
    virtual int IsVideoEffect() = 0;
    virtual VxResult GetEffectInfo(SVxEffectInfo* out) = 0;
    // A new, empty settings object bound to this descriptor.
    virtual VxResult CreateEffectSettings(IVxEffectSettings** out) = 0;
    // A new settings object holding a copy of every parameter value stored in source; its per-render
    // values, times and arrays start afresh.
    virtual VxResult CloneEffectSettings(IVxEffectSettings* source, IVxEffectSettings** out) = 0;
    // VxResultNotImplemented for effects without contexts.
    virtual VxResult CreateEffectContext(bool creationFlag, IVxEffectContext** out) = 0;
    // Null for an id that was not declared.
    virtual const SVxParamDef* GetParamDef(std::int32_t id) = 0;
    // In declaration order.
    virtual void GetParamDefs(std::vector<const SVxParamDef*>* out) = 0;
    // An EVxSpecialParamKind; VxSpecialParamNone for an id that is not special.
    virtual std::int32_t GetSpecialParamKind(std::int32_t id) = 0;
    virtual bool HasSubEffects() = 0;
    virtual void GetSubEffectNames(std::vector<CVxByteArray>* out) = 0;
    // Null when the descriptor has no sub-effect of that name.
    virtual void GetSubEffectDescriptor(const CVxByteArray& name, IVxEffectDescriptor** out) = 0;
    // A new, empty value of the class that an object parameter holds, for the ids the effect knows;
    // *out is left alone for the others.
    virtual void CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out) = 0;

protected:
    ~IVxEffectDescriptor() = default;
};
