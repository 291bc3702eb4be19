/*
 * Splits a depthwise output into an interior whose windows need no clipping and a border, and
 * finds the taps a border window may use. Padding comes in already computed, and the two axes are
 * worked out independently.
 */
#include "MnDepthwiseGeometry.h"

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <algorithm>
#include <cstdint>

namespace {

// The first output position whose window starts inside the input, and the end of those whose last
// tap still lies inside it; 64-bit so that large strides or dilations cannot wrap.
void interiorRange(int outExtent, int inExtent, int kernel, int stride, int dilate, int pad, int& first, int& end)
{
    first = 0;
    while (first < outExtent && static_cast<std::int64_t>(first) * stride - pad < 0)
        ++first;
    end = outExtent;
    const auto lastTap = [&](int position) {
        return static_cast<std::int64_t>(position) * stride - pad + static_cast<std::int64_t>(kernel - 1) * dilate;
    };
    // Stops at first, so an empty range has end equal to first. For 5 in, 5 out, kernel 3, stride
    // 1, dilation 1 and pad 1, first is 1 and end drops from 5 to 4.
    while (end > first && lastTap(end - 1) >= inExtent)
        --end;
}

int ceilDivide(std::int64_t value, int divisor)
{
    // Integer division truncates toward zero, which already rounds a negative quotient up: 7 by 2
    // gives 4, and -7 by 2 gives -3.
    return static_cast<int>(value >= 0 ? (value + divisor - 1) / divisor : -(-value / divisor));
}

} // namespace

SDepthwiseGeometry depthwiseGeometry(
    const MnNet::Convolution2DCommon& common, int padX, int padY, const CMnTensor& input, const CMnTensor& output)
{
    SDepthwiseGeometry g;
    const int heightAxis = isChannelLast(input.format()) ? 1 : 2;
    g.inH = input.extent(heightAxis);
    g.inW = input.extent(heightAxis + 1);
    g.outH = output.extent(heightAxis);
    g.outW = output.extent(heightAxis + 1);
    g.kernelX = common.kernelX();
    g.kernelY = common.kernelY();
    g.strideX = common.strideX();
    g.strideY = common.strideY();
    g.dilateX = common.dilateX();
    g.dilateY = common.dilateY();
    g.padX = padX;
    g.padY = padY;
    g.groups = (common.outputCount() + 3) / 4;
    interiorRange(g.outW, g.inW, g.kernelX, g.strideX, g.dilateX, padX, g.left, g.right);
    interiorRange(g.outH, g.inH, g.kernelY, g.strideY, g.dilateY, padY, g.top, g.bottom);
    return g;
}

STapRange insideTaps(int start, int dilate, int kernel, int extent)
{
    // With start -1, dilate 2, kernel 3 and extent 5, first is 1 and end is 3: the taps at 1 and 3
    // are kept.
    const int first = std::clamp(ceilDivide(-static_cast<std::int64_t>(start), dilate), 0, kernel);
    const int end = std::min(kernel, ceilDivide(static_cast<std::int64_t>(extent) - start, dilate));
    return { first, std::max(first, end) };
}
