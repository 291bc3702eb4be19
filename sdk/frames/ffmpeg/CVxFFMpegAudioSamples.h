#pragma once

#include "CVxBaseAudioSamples.h"

struct AVFrame;

// A sample buffer over a decoded FFmpeg audio frame; it owns a clone of that frame, which shares
// FFmpeg's counted buffers with the decoder's frame.
class CVxFFMpegAudioSamples : public CVxBaseAudioSamples {
public:
    // Takes ownership of the clone.
    CVxFFMpegAudioSamples(const SVxAudioSamplesFormat& format, AVFrame* clone);

    // Planar formats: one plane per channel, at most eight; packed formats: plane 0.
    VxResult GetDataPlanes(SVxAudioPlanes* out) override;

private:
    ~CVxFFMpegAudioSamples() override;

    AVFrame* m_frame;
};
