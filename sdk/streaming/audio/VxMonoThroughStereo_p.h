#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"

class CVxAudioSourceEffects;

// Mono sound through the stereo-only weighing and crossfading and back at its own level: the
// copier's upmix lowers each side by 3 dB and its downmix does not raise it again, so a mono clip
// would dip wherever it is weighed or crossfaded and step at each end of that.
// The mono input as signed 16-bit or float stereo with the same sample on both sides; null when it
// cannot be made.
CVxComPtr<IVxAudioSamples> VxStereoCopyOfMono(CVxAudioSourceEffects& effects, IVxAudioSamples* mono);
// Signed 16-bit or float stereo as mono of the same format, each sample the mean of its two sides;
// null when it cannot be made.
CVxComPtr<IVxAudioSamples> VxMonoMeanOfStereo(CVxAudioSourceEffects& effects, IVxAudioSamples* stereo);
