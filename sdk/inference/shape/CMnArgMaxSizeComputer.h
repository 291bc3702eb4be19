#pragma once

#include "CMnSizeComputer.h"

// ArgMax and ArgMin: NC4HW4 inputs keep their rank with the top K (and their values) along the last
// extent above 1; other inputs lose the axis and give int32 positions.
class CMnArgMaxSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
