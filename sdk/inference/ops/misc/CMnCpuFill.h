#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Every element of the output set to the first element of input 1 (input 0, the shape, is read by
// shape inference only).
class CMnCpuFill : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // 3 (size error), after a log line, when the value input holds less than one output element.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuFillCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
