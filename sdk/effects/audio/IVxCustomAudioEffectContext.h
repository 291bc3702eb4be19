#pragma once

#include "IVxCustomAudioEffectRenderer.h"

// {F35D7771-7571-47AC-BBB6-1BE360108A76}
inline constexpr IID IID_IVxCustomAudioEffectContext
    = { 0xF35D7771, 0x7571, 0x47AC, { 0xBB, 0xB6, 0x1B, 0xE3, 0x60, 0x10, 0x8A, 0x76 } };

// What the context of a "custom_audio_effect" answers besides IVxEffectContext: the host's renderer.
// The host may swap the renderer from its own thread while the audio thread renders.
class IVxCustomAudioEffectContext : public IUnknown {
public:
    // Holds a reference to the renderer (null removes it) and drops the one to the previous.
    virtual void SetRenderer(IVxCustomAudioEffectRenderer* renderer) = 0;
    // The renderer with a reference added, or null.
    virtual IVxCustomAudioEffectRenderer* GetRenderer() = 0;

protected:
    ~IVxCustomAudioEffectContext() = default;
};
