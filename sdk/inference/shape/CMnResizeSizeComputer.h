#pragma once

#include "CMnSizeComputer.h"

// Resize: input 0's height and width multiplied by the op's scales.
class CMnResizeSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
