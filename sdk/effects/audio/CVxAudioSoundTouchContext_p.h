#pragma once

#include "CVxBaseEffectContext.h"

// The state that one use of "audio_soundtouch" keeps from render to render.
class CVxAudioSoundTouchContext : public CVxBaseEffectContext {
public:
    explicit CVxAudioSoundTouchContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }
};
