#pragma once

#include "VxResult.h"

#include <cstdint>

class IVxAudioEffect;
class IVxAudioEffectResourceManager;
class IVxAudioSamples;
class IVxEffectContext;
class IVxEffectSettings;

// Renders an audio effect on inputs of any format: a pass-through hands the input on; otherwise
// every input whose sample format or channel count the effect does not take is converted first by
// the manager's copier, to the format and channel count taken from input 0 (its own when
// supported, else the first supported format and the last supported channel count). At most 512
// inputs.
VxResult RenderAudioEffect(IVxAudioEffect* effect, IVxAudioEffectResourceManager* resourceManager,
    IVxAudioSamples* const* inputs, std::uint32_t count, IVxEffectSettings* settings, IVxEffectContext* context,
    std::int32_t value, IVxAudioSamples** out);
