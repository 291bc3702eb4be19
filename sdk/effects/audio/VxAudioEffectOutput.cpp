#include "VxAudioEffectOutput_p.h"

#include "CVxMessageLogger.h"

SVxAudioOutputShape VxAudioOutputShapeOf(IVxAudioSamples* input, int sampleFormat, int channelCount)
{
    SVxAudioOutputShape shape;
    shape.sampleFormat = sampleFormat;
    shape.sampleRate = input->GetSampleRate();
    // The capacity, not the count: an empty input still gets a buffer it can hand on.
    shape.capacity = input->GetMaxSampleCount();
    shape.channelCount = channelCount;
    shape.frameCount = std::uint32_t(input->GetActualSampleCount());
    return shape;
}

VxResult VxAllocateAudioEffectOutput(
    IVxAudioSamplesAllocator* allocator, const SVxAudioOutputShape& shape, CVxComPtr<IVxAudioSamples>* out)
{
    IVxAudioSamples* samples = nullptr;
    const VxResult result
        = allocator->Allocate(shape.sampleFormat, shape.sampleRate, shape.capacity, shape.channelCount, &samples);
    if (result < 0 || !samples) {
        CVxMessageLogger().warning("Failed to allocate output audio samples!");
        return result < 0 ? result : VxResultOutOfMemory;
    }
    out->reset(samples);
    return samples->SetActualSampleCount(shape.frameCount);
}

VxResult VxAllocateAudioEffectOutputLike(
    IVxAudioSamplesAllocator* allocator, IVxAudioSamples* input, CVxComPtr<IVxAudioSamples>* out)
{
    return VxAllocateAudioEffectOutput(
        allocator, VxAudioOutputShapeOf(input, input->GetSampleFormat(), input->GetChannelCount()), out);
}
