#pragma once

#include "CMnSizeComputer.h"

// Reduction: input 0 without the reduced axes, or with extents of 1 there when the op keeps them.
class CMnReductionSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
