#pragma once

#include "CVxAlignedBuffer.h"
#include "CVxBaseAudioSamples.h"

// A sample buffer in host memory: one 64-byte aligned buffer that it owns and frees with itself,
// laid out by VxLayoutAudioPlanes. Made by the host audio samples allocator.
class CVxHostAudioSamples : public CVxBaseAudioSamples {
public:
    CVxHostAudioSamples(const SVxAudioSamplesFormat& format, CVxAlignedBuffer buffer, const SVxAudioPlanes& planes);

    VxResult GetDataPlanes(SVxAudioPlanes* out) override;

private:
    ~CVxHostAudioSamples() override;

    CVxAlignedBuffer m_buffer;
    const SVxAudioPlanes m_planes;
};
