#pragma once

#include "CMnSizeComputer.h"

// Convolutions, float and int8, plain and depthwise: the output plane of a kernel window moved by
// strides over the padded input, with the op's output channel count.
class CMnConvolutionSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};

// Dilation2D reads the same table and follows the same rule.
class CMnDilation2DSizeComputer : public CMnConvolutionSizeComputer {
};
