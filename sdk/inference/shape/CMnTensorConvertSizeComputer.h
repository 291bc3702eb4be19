#pragma once

#include "CMnSizeComputer.h"

// ConvertTensor: the input's type and rank in the format the op names, the extents following the
// channel when it moves between last and second place (not for rank 2).
class CMnTensorConvertSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
