#pragma once

#include "CMnSizeComputer.h"

// Transpose: input 0's extents in the order of the int32 permutation that input 1 holds.
class CMnTransposeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
