#pragma once

#include "CMnSizeComputer.h"

// BinaryOp: the shape of the higher-ranked input, broadcast against the other's extents aligned at
// the right; comparisons give signed integers.
class CMnBinarySizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
