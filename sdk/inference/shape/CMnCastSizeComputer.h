#pragma once

#include "CMnSizeComputer.h"

// Cast, Int8ToFloat and FloatToInt8: input 0's shape in the element type the op converts to.
class CMnCastSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
