/*
 * Stateless helpers for video effects: a pixel format test, the split of an image into row slices,
 * and time unit conversions.
 */
#include "VxVideoEffectHelpers.h"

#include "IVxVideoFrame.h"
#include "SVxRational.h"
#include "VxPixelFormat.h"
#include "VxRescaleTime.h"

#include <cmath>

int IsHalfFloatGpuFrame(IVxVideoFrame* frame)
{
    return frame && frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? 1 : 0;
}

void HostSliceRows(
    std::uint32_t height, std::uint32_t sliceIndex, std::uint32_t sliceCount, std::uint32_t* first, std::uint32_t* end)
{
    if (height == 0 || sliceCount == 0) {
        *first = 0;
        *end = 0;
        return;
    }
    // The 64-bit product keeps height times index from overflowing. Both bounds round down to even
    // by the same formula, so neighbouring slices meet without a gap: ten rows in three slices
    // give [0, 2), [2, 6) and [6, 10).
    const std::uint64_t h = height;
    *first = std::uint32_t(h * sliceIndex / sliceCount) & ~1u;
    const std::uint32_t last = std::uint32_t(h * (std::uint64_t(sliceIndex) + 1) / sliceCount);
    *end = sliceIndex + 1 == sliceCount ? last : last & ~1u;
}

std::int64_t SecondsToMilliseconds(double seconds)
{
    // Halves round up below zero too: -0.0625 s is -62.5 ms and gives -62.
    return std::int64_t(std::floor(seconds * 1000.0 + 0.5));
}

double MillisecondsToSeconds(std::int64_t milliseconds)
{
    return double(milliseconds) * 0.001;
}

std::int64_t MicrosecondsToMilliseconds(std::int64_t microseconds)
{
    return VxRescaleTime(microseconds, SVxRational { 1, 1000000 }, SVxRational { 1, 1000 });
}
