#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Copies the rows of input 0 (params) that the int32 indices of input 1 name, in index order, along
// its first dimension; any element type, on the calling thread.
class CMnCpuGather : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // 3 (size error), after a log line, for indices that are not int32 or an output too small for
    // the rows they name.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 10 at the first index outside the params; the rows before it stay copied.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuGatherCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
