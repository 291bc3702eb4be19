#pragma once

#include "CMnSizeComputer.h"

// Shape: a one-dimensional int32 tensor of the input's extents, four for NC4HW4, in the op's layout.
class CMnShapeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
