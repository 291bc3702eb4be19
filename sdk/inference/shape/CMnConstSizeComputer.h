#pragma once

#include "CMnSizeComputer.h"

// Const and TrainableParam: the shape, type and format their Blob table gives; no inputs.
class CMnConstSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
