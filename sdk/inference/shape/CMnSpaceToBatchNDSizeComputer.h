#pragma once

#include "CMnSizeComputer.h"

// SpaceToBatchND: the padded plane cut into blocks that become batches.
class CMnSpaceToBatchNDSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
