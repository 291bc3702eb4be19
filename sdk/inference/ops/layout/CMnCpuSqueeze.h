#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Squeeze and Unsqueeze: the data keeps its bytes, only its description changes.
class CMnCpuSqueeze : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // 3 (size error), after a log line, when the input holds fewer bytes than the output.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuSqueezeCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
