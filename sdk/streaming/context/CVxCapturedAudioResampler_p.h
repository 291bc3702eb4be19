#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"
#include "IVxAudioSamplesAllocator.h"

#include <cstdint>
#include <mutex>

struct SwrContext;

// Brings captured sound to one sample rate, keeping its sample format and channel count. The
// converter is made for the format of the buffers it meets and made anew when their rate, sample
// format or channel count changes.
//
// Threads: used from the capture threads, one call at a time (a mutex orders them); destroyed once
// no capture runs.
class CVxCapturedAudioResampler {
public:
    explicit CVxCapturedAudioResampler(int outputRate);
    ~CVxCapturedAudioResampler();
    CVxCapturedAudioResampler(const CVxCapturedAudioResampler&) = delete;
    CVxCapturedAudioResampler& operator=(const CVxCapturedAudioResampler&) = delete;

    // What to hand on for the samples: the samples themselves when they are at the output rate or
    // no output buffer can be had at all, else a new buffer at the output rate with the input's
    // stream time; null, to drop them, when they cannot be converted (after the error record) or
    // convert to nothing.
    CVxComPtr<IVxAudioSamples> resample(IVxAudioSamples* samples);

private:
    struct SInputFormat {
        int sampleRate = 0;
        int sampleFormat = 0;
        int channelCount = 0;
        bool operator==(const SInputFormat& other) const
        {
            return sampleRate == other.sampleRate && sampleFormat == other.sampleFormat
                && channelCount == other.channelCount;
        }
    };

    // Made on first need; null when none can be made.
    IVxAudioSamplesAllocator* allocator();
    CVxComPtr<IVxAudioSamples> convert(IVxAudioSamples* samples);
    bool prepareConverter(const SInputFormat& input);
    void freeConverter();

    const int m_outputRate;
    std::mutex m_mutex;
    CVxComPtr<IVxAudioSamplesAllocator> m_allocator;
    SwrContext* m_converter = nullptr;
    SInputFormat m_converterInput;
};
