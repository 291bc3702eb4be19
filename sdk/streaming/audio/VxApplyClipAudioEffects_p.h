#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"

#include <cstdint>

class CVxAudioSourceEffects;
class CVxEngineClip;
class CVxStreamingComponent;
struct SVxEngineTransition;

// What a clip's audio goes through before it is mixed, at a stream time: its audio filters in
// order, its left and right gains, and inside a transition the transition's audio effect over the
// two clips. On the audio source's thread.

// False when a filter cannot be made or fails, or when source is stopping. A filter may take the
// samples in and give nothing back yet: then true with *out null or empty.
bool VxApplyClipAudioFilters(CVxAudioSourceEffects& effects, const CVxStreamingComponent& source,
    IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time, CVxComPtr<IVxAudioSamples>* out);
// The input itself when both gains lie within 0.01 of 1 or the mixer cannot be had.
CVxComPtr<IVxAudioSamples> VxApplyClipVolume(
    CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time);
// The transition's effect over from and to at its progress at time; null (logged where the effect
// is unfit) when it cannot be rendered.
CVxComPtr<IVxAudioSamples> VxCrossfadeTransition(CVxAudioSourceEffects& effects, IVxAudioSamples* from,
    IVxAudioSamples* to, std::int64_t time, const SVxEngineTransition& transition);
