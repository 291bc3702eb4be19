#pragma once

#include "CMnSizeComputer.h"

// Padding: input 0's shape, each extent grown by the two paddings of its dimension that input 1
// holds.
class CMnPaddingSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
