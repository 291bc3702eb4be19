#pragma once

#include "IVxAudioSamples.h"
#include "VxResult.h"

#include <cstdint>

struct AVFrame;

// A sample buffer over a clone of a decoded frame, sampleCount samples long and stamped with
// streamTime (microseconds); handed out with one reference. The caller keeps its frame.
VxResult VxCreateAudioSamplesFromAVFrame(
    const AVFrame* frame, int sampleCount, std::int64_t streamTime, IVxAudioSamples** out);
