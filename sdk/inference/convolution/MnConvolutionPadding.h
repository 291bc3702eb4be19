#pragma once

class CMnTensor;
namespace MnNet {
struct Convolution2DCommon;
}

struct SConvolutionPadding {
    int x = 0;
    int y = 0;
};

// The padding before the first column and row: computed to centre the output for SAME padding, else
// the table's (pads entries 1 and 0 when the list is there).
SConvolutionPadding computeConvolutionPadding(
    const MnNet::Convolution2DCommon& common, const CMnTensor& input, const CMnTensor& output);
