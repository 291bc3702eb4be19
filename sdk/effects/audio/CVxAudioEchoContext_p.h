#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "audio_echo" keeps from render to render.
class CVxAudioEchoContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioEchoContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
