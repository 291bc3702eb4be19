#pragma once

#include "CMnCpuBackend.h"

// The creator of float convolutions (op type Convolution): the chooser picks the algorithm.
class CMnConvolutionFactory : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
