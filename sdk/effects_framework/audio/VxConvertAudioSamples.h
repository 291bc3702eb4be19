#pragma once

#include "VxResult.h"

#include <cstdint>
#include <vector>

class IVxAudioEffectResourceManager;
class IVxAudioSamples;

// A new buffer of the input's samples in the sample format and channel count, converted by the
// manager's "audio_copier"; *out holds one reference, null on failure. A channel map names the
// input channel of each output channel; empty, the copier mixes as it does by default.
VxResult VxConvertAudioSamples(IVxAudioEffectResourceManager* resourceManager, IVxAudioSamples* input,
    std::int32_t sampleFormat, std::int32_t channelCount, IVxAudioSamples** out,
    const std::vector<std::uint32_t>& channelMap = {});
