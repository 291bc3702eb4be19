#pragma once

#include "CMnSizeComputer.h"

// Rank: an int32 scalar in NHWC.
class CMnRankSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
