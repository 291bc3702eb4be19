#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Input 0's dimension count as one int32.
class CMnCpuRank : public CMnExecution {
public:
    using CMnExecution::CMnExecution;
    // 3 (size error), after a log line, without an int32 output of at least one element.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuRankCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
