#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// 1 / (1 + e^(-x)) over the flat elements, on the calling thread, with the engine's exponential.
class CMnCpuSigmoid : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuSigmoidCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
