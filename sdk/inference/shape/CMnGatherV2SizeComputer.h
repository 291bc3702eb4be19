#pragma once

#include "CMnSizeComputer.h"

// GatherV2: the params' extents with the one of the axis (input 2's value, or 0) replaced by the
// indices' extents.
class CMnGatherV2SizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
