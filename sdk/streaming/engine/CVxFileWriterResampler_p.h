#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"
#include "SVxAudioResolution.h"

struct SwrContext;

// The sample-rate conversion of the file-writer stage: buffers of one input rate into the output
// resolution, with the converter's delay carried from buffer to buffer. Made once per run.
// Threads: the stage's thread only.
class CVxFileWriterResampler {
public:
    CVxFileWriterResampler() = default;
    CVxFileWriterResampler(const CVxFileWriterResampler&) = delete;
    CVxFileWriterResampler& operator=(const CVxFileWriterResampler&) = delete;
    ~CVxFileWriterResampler();

    bool isOpen() const { return m_context != nullptr; }
    // From buffers like input (its rate, sample format and channel count) into output; false, after
    // the error is logged, when FFmpeg refuses.
    bool open(IVxAudioSamples* input, const SVxAudioResolution& output);
    // A new buffer of the output resolution with the converted samples; null on failure.
    CVxComPtr<IVxAudioSamples> convert(IVxAudioSamples* input, IVxAudioSamplesAllocator* allocator);
    void close();

private:
    SwrContext* m_context = nullptr;
    SVxAudioResolution m_output {};
};
