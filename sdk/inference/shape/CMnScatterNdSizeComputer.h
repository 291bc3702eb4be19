#pragma once

#include "CMnSizeComputer.h"

// ScatterNd: the extents that input 2 holds, checked against the indices and the updates.
class CMnScatterNdSizeComputer : public CMnSizeComputer {
public:
    bool OnComputeSize(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
        const std::vector<CMnTensor*>& outputs) const override;
};
