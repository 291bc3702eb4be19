#pragma once

#include "CMnSizeComputer.h"

// Reshape: the target extents of input 1 or of the op's dims, 0 keeping an input extent and -1 taking
// what the element count leaves.
class CMnReshapeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
