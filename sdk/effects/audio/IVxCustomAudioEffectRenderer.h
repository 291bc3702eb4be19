#pragma once

#include "IVxAudioSamplesAllocator.h"
#include "VxUnknown.h"

#include <cstdint>
#include <vector>

// The host program's own audio processing behind "custom_audio_effect", installed on the effect's
// context (IVxCustomAudioEffectContext). The SDK holds a reference while the renderer is installed
// and calls it on the thread that renders audio.
class IVxCustomAudioEffectRenderer : public IUnknown {
public:
    // The sample formats (VxSampleFormat) Render takes; empty for any. Input of another format is
    // converted to the first one first.
    virtual void GetSupportedSampleFormats(std::vector<std::int32_t>* out) = 0;
    // One buffer in, a new buffer with one reference in *out (made with the allocator, or the input
    // with a reference added). The flags are the render's; the times are the settings' current,
    // start and end times. A negative result hands the input on unchanged.
    virtual VxResult Render(IVxAudioSamples* const* inputs, std::uint32_t count, std::int32_t flags,
        IVxAudioSamples** out, IVxAudioSamplesAllocator* allocator, std::int64_t currentTime, std::int64_t startTime,
        std::int64_t endTime)
        = 0;
    // At the end of the clip: what the renderer still holds, or null in *out.
    virtual VxResult Flush(IVxAudioSamplesAllocator* allocator, void* value, IVxAudioSamples** out) = 0;

protected:
    ~IVxCustomAudioEffectRenderer() = default;
};
