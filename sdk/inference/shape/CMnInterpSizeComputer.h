#pragma once

#include "CMnSizeComputer.h"

// Interp: input 0 resized to a full target shape (input 1), to the op's output size or scales, or to
// the height and width input 1 holds.
class CMnInterpSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
