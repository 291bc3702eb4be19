#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxVideoFrame.h"

#include <cstdint>

// The state that one use of "static frame" keeps from render to render: the still it shows and
// when it was taken. Cleaning the context up drops the still; the next render makes one.
class CVxStaticFrameContext : public CVxBaseEffectContext {
public:
    explicit CVxStaticFrameContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    CVxComPtr<IVxVideoFrame> heldFrame;
    // Milliseconds; a negative capture time means nothing was captured yet.
    std::int64_t storedStart = -1;
    std::int64_t storedInterval = 0;
    std::int64_t lastCapture = -1;

protected:
    void OnCleanup(void*, void*, void*) override { heldFrame.reset(); }
};
