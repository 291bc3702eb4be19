#pragma once

#include "CVxString.h"
#include "VxUnknown.h"

// {19A4CD5F-AF4A-4C3A-99DA-8A5D7DB52E2A}
inline constexpr IID IID_IVxStoryboardEffectContext
    = { 0x19A4CD5F, 0xAF4A, 0x4C3A, { 0x99, 0xDA, 0x8A, 0x5D, 0x7D, 0xB5, 0x2E, 0x2A } };

// What outside code may set on the effect context of one use of the storyboard effect: named
// numbers, which the effect copies at the start of every frame. Asked for by
// IID_IVxStoryboardEffectContext from the context. Any thread.
class IVxStoryboardEffectContext : public IUnknown {
public:
    // An empty name changes nothing.
    virtual void SetNamedValue(const CVxString& name, double value) = 0;
    // 0 for an empty or absent name.
    virtual double GetNamedValue(const CVxString& name) = 0;

protected:
    ~IVxStoryboardEffectContext() = default;
};
