#pragma once

#include "IVxCustomVideoEffectRenderer.h"

// {03DF1032-DCCB-4357-A94C-212CA228FF3A}
inline constexpr IID IID_IVxCustomGpuVideoEffectContext
    = { 0x03DF1032, 0xDCCB, 0x4357, { 0xA9, 0x4C, 0x21, 0x2C, 0xA2, 0x28, 0xFF, 0x3A } };

// What the context of a "custom gpu" answers besides IVxEffectContext: the caller's renderer and the
// user object handed to it on every render. The user object may be set from any thread while
// frames render.
class IVxCustomGpuVideoEffectContext : public IUnknown {
public:
    // Holds a reference to the renderer (null removes it) and drops the one to the previous.
    virtual void SetRenderer(IVxCustomVideoEffectRenderer* renderer) = 0;
    // The renderer with a reference added in *out, or null; a null out does nothing.
    virtual void GetRenderer(IVxCustomVideoEffectRenderer** out) = 0;
    // Holds a reference to the object (null removes it) and drops the one to the previous.
    virtual void SetUserObject(IUnknown* object) = 0;

protected:
    ~IVxCustomGpuVideoEffectContext() = default;
};
