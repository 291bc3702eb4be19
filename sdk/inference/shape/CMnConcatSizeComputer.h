#pragma once

#include "CMnSizeComputer.h"

// Concat and QuantizedConcat: the non-empty inputs joined along the axis, every other extent equal.
class CMnConcatSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
