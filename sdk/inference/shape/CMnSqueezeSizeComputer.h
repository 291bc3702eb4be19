#pragma once

#include "CMnSizeComputer.h"

// Squeeze: input 0 without the listed positions, or without every extent of 1 when none are listed.
class CMnSqueezeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
