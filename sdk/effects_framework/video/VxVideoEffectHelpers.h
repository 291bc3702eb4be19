#pragma once

#include <cstdint>

class IVxVideoFrame;

// 1 when the frame is a half-float GPU frame, else 0.
int IsHalfFloatGpuFrame(IVxVideoFrame* frame);

// The rows [first, end) of slice index of count over an image of the height: slices start on even
// rows and the last one ends at the full height. A height or count of 0 gives 0 and 0.
void HostSliceRows(
    std::uint32_t height, std::uint32_t sliceIndex, std::uint32_t sliceCount, std::uint32_t* first, std::uint32_t* end);

// floor(seconds * 1000 + 0.5).
std::int64_t SecondsToMilliseconds(double seconds);
double MillisecondsToSeconds(std::int64_t milliseconds);
std::int64_t MicrosecondsToMilliseconds(std::int64_t microseconds);
