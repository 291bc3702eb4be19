#pragma once

#include "VxUnknown.h"

class CVxThread;

// {0E5956AC-23F9-4B16-AC6A-6C5DC06B0C29}
inline constexpr IID IID_IVxVideoFrameTextureControl
    = { 0x0E5956AC, 0x23F9, 0x4B16, { 0xAC, 0x6A, 0x6C, 0x5D, 0xC0, 0x6B, 0x0C, 0x29 } };

// What a GPU frame tells about its texture. A consumer on another thread than the texture's
// samples it only after waiting on the texture's sync object.
class IVxVideoFrameTextureControl : public IUnknown {
public:
    // The thread of the texture manager that owns the texture; null without one.
    virtual CVxThread* GetTextureThread() = 0;

protected:
    ~IVxVideoFrameTextureControl() = default;
};
