#pragma once

#include "CVxBaseEffectContext.h"

#include <array>

// The state that one use of "skin color" keeps from render to render: the skin colour measured on
// its first frame (or when asked to measure again), which lives as long as the context; resets and
// cleanups leave it.
class CVxSkinColorAdjustContext : public CVxBaseEffectContext {
public:
    explicit CVxSkinColorAdjustContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // The effect that rendered last with this context, and that it has rendered at all.
    void* owner = nullptr;
    bool inUse = false;
    // Red, green, blue on 0 ... 1; (0, 0, 0) until measured.
    std::array<float, 3> skinColour {};
    // The measurement found a face: without one the adjustment reaches every colour alike.
    bool faceSeen = false;
    bool measureAgain = false;

    bool Measured() const { return skinColour[0] != 0 || skinColour[1] != 0 || skinColour[2] != 0; }
};
