/*
 * Works out the left and top padding of a convolution, either from the extents or from the op's
 * table.
 */
#include "MnConvolutionPadding.h"

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>

SConvolutionPadding computeConvolutionPadding(
    const MnNet::Convolution2DCommon& common, const CMnTensor& input, const CMnTensor& output)
{
    if (common.padMode() == MnNet::PadMode::SAME) {
        // Width follows height in both layouts, so heightAxis + 1 serves for it.
        const int heightAxis = isChannelLast(input.format()) ? 1 : 2;
        // In 64 bits: the shape rule bounds the extents, not the products of strides and dilations.
        const auto centred = [](std::int64_t stride, std::int64_t outputExtent, std::int64_t dilation,
                                 std::int64_t kernel, std::int64_t inputExtent) {
            // Half the overhang, rounded down. Stride 1, kernel 3 and 5 to 5 pixels give (4 + 2 -
            // 5 + 1) / 2 = 1; stride 2 from 224 to 112 gives 1 / 2 = 0.
            return static_cast<int>((stride * (outputExtent - 1) + dilation * (kernel - 1) - inputExtent + 1) / 2);
        };
        return { centred(common.strideX(), output.extent(heightAxis + 1), common.dilateX(), common.kernelX(),
                     input.extent(heightAxis + 1)),
            centred(common.strideY(), output.extent(heightAxis), common.dilateY(), common.kernelY(),
                input.extent(heightAxis)) };
    }
    // A list shorter than two entries falls back to padX and padY.
    if (common.pads() && common.pads()->size() >= 2)
        return { common.pads()->Get(1), common.pads()->Get(0) };
    return { common.padX(), common.padY() };
}
