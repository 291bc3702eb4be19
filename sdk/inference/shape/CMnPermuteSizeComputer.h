#pragma once

#include "CMnSizeComputer.h"

// Permute: input 0's extents in the order of the op's dims.
class CMnPermuteSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
