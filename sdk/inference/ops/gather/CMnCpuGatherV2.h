#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Gather along any dimension of the params: the first int32 of an optional third input, counted from
// the end when negative; dimension 0 without it.
class CMnCpuGatherV2 : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // Sets the axis; 3 (size error), after a log line, for an axis outside the params' rank, indices
    // or an axis input that are not int32, or an output too small for the slices.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 10 at the first index outside the axis; the slices before it stay copied.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    int m_axis = 0;
};

class CMnCpuGatherV2Creator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
