#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "audio_reverb" keeps from render to render.
class CVxAudioReverbContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioReverbContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
