#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Writes the input's extents as int32 values: in NHWC order for a packed input of four dimensions
// whose output is NHWC, else in their stored order.
class CMnCpuShape : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // 3 (size error), after a log line, when the output is not int32 or holds too few values.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuShapeCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
