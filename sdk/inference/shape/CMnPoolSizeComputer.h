#pragma once

#include "CMnSizeComputer.h"

// Pooling, float and int8: the output plane of a window moved by strides over the padded input, or
// one value per channel for a global pool.
class CMnPoolSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
