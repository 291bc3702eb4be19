#pragma once

#include "CMnSizeComputer.h"

// NonMaxSuppressionV2: one int32 index per kept box, at most the box count and the maximum that
// input 2 holds.
class CMnNonMaxSuppressionV2SizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
