/*
 * Turns a format request into a ready sample buffer. Allocate checks the request, computes the
 * byte size, reserves aligned memory, lays the planes over it and passes both to a new samples
 * object, which owns the memory from then on. Each failure returns before that object exists, with
 * *out already null.
 */
#include "CVxHostAudioSamplesAllocator.h"

#include "CVxHostAudioSamples.h"
#include "VxAudioBuffer.h"
#include "VxHostBufferAlignment_p.h"
#include "VxSampleFormat.h"

#include <utility>

namespace {

// The unsigned cast rejects negative formats along with those past the end. The limit of eight
// channels holds for packed formats too, although they use a single plane.
bool isValidRequest(int sampleFormat, int sampleRate, int maxSampleCount, int channelCount)
{
    return unsigned(sampleFormat) < unsigned(VxSampleFormatCount) && sampleRate > 0 && maxSampleCount > 0
        && channelCount >= 1 && channelCount <= SVxAudioPlanes::kMaxPlanes;
}

} // namespace

CVxHostAudioSamplesAllocator::~CVxHostAudioSamplesAllocator() = default;

VxResult CVxHostAudioSamplesAllocator::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioSamplesAllocator))
        return VxGetInterface(static_cast<IVxAudioSamplesAllocator*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxHostAudioSamplesAllocator::Allocate(
    int sampleFormat, int sampleRate, int maxSampleCount, int channelCount, IVxAudioSamples** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!isValidRequest(sampleFormat, sampleRate, maxSampleCount, channelCount))
        return VxResultInvalidArgument;
    const std::int64_t size = VxAudioBufferSize(channelCount, maxSampleCount, sampleFormat, nullptr);
    // With a checked request, 0 means an oversized plane: 100000000 samples of 8 packed 32-bit
    // channels need 3200000000 bytes, above INT_MAX.
    if (size == 0)
        return VxResultInvalidArgument;
    CVxAlignedBuffer buffer(kVxHostBufferAlignment, 1);
    if (!buffer.reserve(std::size_t(size)))
        return VxResultOutOfMemory;
    SVxAudioPlanes planes;
    // Must come before the move below, while buffer still holds the memory.
    VxLayoutAudioPlanes(&planes, buffer.data(), channelCount, maxSampleCount, sampleFormat);
    *out = new CVxHostAudioSamples(
        { sampleFormat, sampleRate, maxSampleCount, channelCount }, std::move(buffer), planes);
    return VxResultSuccess;
}

VxResult VxCreateHostAudioSamplesAllocator(void* /*reserved*/, IVxAudioSamplesAllocator** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxHostAudioSamplesAllocator();
    return VxResultSuccess;
}
