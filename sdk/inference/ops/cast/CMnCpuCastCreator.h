#pragma once

#include "CMnCpuBackend.h"

// Chooses the Cast execution by input 0's element type and the op's destination type: 4-byte values
// to bool, a byte copy between equal types, or one of nine conversions among float, int32, int8 and
// uint8. Double maps to float, int64 and bool to int32, as tensors store them.
class CMnCpuCastCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, for an unsupported pair or an op whose table is not CastParam.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
