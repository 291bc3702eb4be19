/*
 * Fills six slots per array, output dimensions first, by pairing each one with the right-aligned
 * dimension of either input and taking its stride, or 0 where the input repeats.
 */
#include "MnBroadcastGeometry.h"

namespace {

// The stride of the input dimension that lines up with output dimension i, or 0 when it is repeated.
int broadcastInputStride(const CMnTensor& input, int outputDimensions, int i)
{
    // With a 2x3x4 output and a 3x1 input, i = 0 gives j = -1 and stride 0, i = 1 gives stride(0),
    // and i = 2 meets extent 1 and gives 0.
    const int j = i - (outputDimensions - input.dimensions());
    if (j < 0 || j >= input.dimensions() || input.extent(j) == 1)
        return 0;
    return input.stride(j);
}

} // namespace

void computeBroadcastGeometry(int dims[kMnBroadcastDimensions], int outStride[kMnBroadcastDimensions],
    int in0Stride[kMnBroadcastDimensions], int in1Stride[kMnBroadcastDimensions], const CMnTensor& input0,
    const CMnTensor& input1, const CMnTensor& output)
{
    const int outputDimensions = output.dimensions();
    for (int i = kMnBroadcastDimensions - 1; i >= 0; --i) {
        const bool inOutput = i < outputDimensions;
        dims[i] = inOutput ? output.extent(i) : 1;
        outStride[i] = inOutput ? output.stride(i) : 0;
        in0Stride[i] = broadcastInputStride(input0, outputDimensions, i);
        in1Stride[i] = broadcastInputStride(input1, outputDimensions, i);
    }
}
