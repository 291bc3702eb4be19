#pragma once

#include "CMnSizeComputer.h"

// Unsqueeze: input 0 with an extent of 1 at each listed position of the output.
class CMnUnSqueezeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
