#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"

#include <cstdint>

class CVxAudioSourceEffects;
class CVxEngineClip;
class CVxStreamingComponent;
struct SVxEngineTransition;

// What a clip's audio goes through before it is mixed: its audio filters in order, its left and
// right gains, and inside a transition the transition's audio effect over the two clips. On the
// audio source's thread.

// The stream times a piece of samples sounds over: sample k of n at start + (end - start) * k / n.
struct SVxSoundSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// False when a filter cannot be made or fails, or when source is stopping. A filter may take the
// samples in and give nothing back yet: then true with *out null or empty.
bool VxApplyClipAudioFilters(CVxAudioSourceEffects& effects, const CVxStreamingComponent& source,
    IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time, CVxComPtr<IVxAudioSamples>* out);
// The input weighed sample by sample by the gains the clip gives over the span (fades, keyframes),
// as stereo 16-bit or float samples; the input itself when every gain lies within 0.01 of 1, or
// when it cannot be brought to such samples.
CVxComPtr<IVxAudioSamples> VxApplyClipVolume(
    CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, const SVxSoundSpan& span);
// The transition's effect over from and to, its progress moving sample by sample over the span;
// null (logged where the effect is unfit) when it cannot be rendered.
CVxComPtr<IVxAudioSamples> VxCrossfadeTransition(CVxAudioSourceEffects& effects, IVxAudioSamples* from,
    IVxAudioSamples* to, const SVxSoundSpan& span, const SVxEngineTransition& transition);
