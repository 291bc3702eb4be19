#pragma once

#include "CMnTensor.h"

// The strides that let a binary element-wise operator walk its output and both inputs together: the
// shapes are right-aligned, an input dimension of extent 1 (or one the input lacks) gets stride 0 and
// is repeated. Dimensions from the output's count on have extent 1 and stride 0.
constexpr int kMnBroadcastDimensions = 6;

void computeBroadcastGeometry(int dims[kMnBroadcastDimensions], int outStride[kMnBroadcastDimensions],
    int in0Stride[kMnBroadcastDimensions], int in1Stride[kMnBroadcastDimensions], const CMnTensor& input0,
    const CMnTensor& input1, const CMnTensor& output);
