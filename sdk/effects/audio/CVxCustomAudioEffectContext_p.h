#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "custom_audio_effect" keeps from render to render.
class CVxCustomAudioEffectContext : public CVxBaseEffectContext {
public:
    explicit CVxCustomAudioEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
