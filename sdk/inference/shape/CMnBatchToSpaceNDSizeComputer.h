#pragma once

#include "CMnSizeComputer.h"

// BatchToSpaceND: batches folded into blocks of the plane, then cropped.
class CMnBatchToSpaceNDSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
