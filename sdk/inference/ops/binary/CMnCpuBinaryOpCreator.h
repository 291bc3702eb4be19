#pragma once

#include "CMnCpuBackend.h"

// Chooses the binary execution by input 0's element type: 32-bit signed integers or 32-bit floats.
class CMnCpuBinaryOpCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, for another element type or an op whose table is not BinaryOp.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
