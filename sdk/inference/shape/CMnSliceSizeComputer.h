#pragma once

#include "CMnSizeComputer.h"

// Slice: input 0 cut along the axis at points, into equal parts, or into the extents listed.
class CMnSliceSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
