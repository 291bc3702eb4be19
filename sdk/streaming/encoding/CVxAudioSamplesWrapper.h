#pragma once

#include "CVxBaseAudioSamples.h"

// A sample buffer over planes that someone else owns, for handing part of a buffer on without a
// copy (one channel of a planar buffer as a mono stream). The owner keeps the planes alive, usually
// by attaching the owning buffer to the wrapper. The caller sets the actual count.
class CVxAudioSamplesWrapper : public CVxBaseAudioSamples {
public:
    CVxAudioSamplesWrapper(
        const SVxAudioPlanes& planes, int sampleFormat, int sampleRate, int maxSampleCount, int channelCount);

    VxResult GetDataPlanes(SVxAudioPlanes* out) override;

private:
    ~CVxAudioSamplesWrapper() override;

    const SVxAudioPlanes m_planes;
};
