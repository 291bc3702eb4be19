#pragma once

#include "CMnSizeComputer.h"

// StridedSlice: each sliced axis cut to a begin, an end and a stride (inputs 1 to 3), masked or
// shrunk away by the op's bit masks; the axes after them follow unchanged.
class CMnStridedSliceComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
