/*
 * Converts 4:1:1 planes to 4:2:0 in buffers the caller owns: the luma rows are copied, then in
 * each chroma plane two source rows become one target row with every sample doubled across.
 */
#include "VxcConvertYuv411pToYuv420p.h"

#include <cstring>

namespace {

void widenChromaRow(const std::uint8_t* upper, const std::uint8_t* lower, std::uint8_t* target, int samples)
{
    for (int j = 0; j < samples; ++j) {
        // The sum is formed as int, so it cannot wrap at 255; halves round down (100 and 103 give
        // 101). Two equal rows come out unchanged, which the odd last row relies on.
        const auto value = std::uint8_t((upper[j] + lower[j]) >> 1);
        target[2 * j] = value;
        target[2 * j + 1] = value;
    }
}

} // namespace

void VxcConvertYuv411pToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    // Copied row by row because the two line sizes may differ; padding is left alone.
    for (int y = 0; y < height; ++y)
        std::memcpy(target->data[0] + std::ptrdiff_t(y) * target->lineSize[0],
            source->data[0] + std::ptrdiff_t(y) * source->lineSize[0], std::size_t(width));
    // Rounded up so that the last columns get chroma: width 6 gives 2 samples, written as 4.
    const int samples = (width + 3) >> 2;
    for (int plane = 1; plane < 3; ++plane) {
        const auto row = [&](int y) { return source->data[plane] + std::ptrdiff_t(y) * source->lineSize[plane]; };
        for (int k = 0; k < height / 2; ++k)
            widenChromaRow(
                row(2 * k), row(2 * k + 1), target->data[plane] + std::ptrdiff_t(k) * target->lineSize[plane], samples);
        // With height 5 the pairs fill rows 0 and 1, and source row 4 alone fills row 2.
        if (height & 1)
            widenChromaRow(row(height - 1), row(height - 1),
                target->data[plane] + std::ptrdiff_t(height / 2) * target->lineSize[plane], samples);
    }
}
