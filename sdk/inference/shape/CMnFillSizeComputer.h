#pragma once

#include "CMnSizeComputer.h"

// Fill: the extents that input 0 holds, in the type and format of the value, input 1.
class CMnFillSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
