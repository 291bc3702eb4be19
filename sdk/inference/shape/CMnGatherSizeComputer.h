#pragma once

#include "CMnSizeComputer.h"

// Gather: the indices' extents followed by the params' extents after the first.
class CMnGatherSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
