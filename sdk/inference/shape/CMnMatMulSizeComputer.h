#pragma once

#include "CMnSizeComputer.h"

// MatMul: the product's rows and columns after the batch extents, broadcast from both inputs.
class CMnMatMulSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
