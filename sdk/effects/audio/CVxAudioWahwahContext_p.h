#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "audio_wahwah" keeps from render to render.
class CVxAudioWahwahContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioWahwahContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
