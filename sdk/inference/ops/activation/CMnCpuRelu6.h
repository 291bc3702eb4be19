#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Clamps the flat elements of any format to [0, 6].
class CMnCpuRelu6 : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuRelu6Creator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
