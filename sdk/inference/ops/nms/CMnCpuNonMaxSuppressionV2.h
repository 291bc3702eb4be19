#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Greedy box suppression: candidates leave a max-heap in score order and are kept unless they
// overlap a kept box by more than the IoU threshold. Inputs: boxes [n, 4] (two corners in either
// order), n scores, the maximum output count (int32) and the IoU threshold (float); the output
// receives the kept indices in selection order and -1 after them.
class CMnCpuNonMaxSuppressionV2 : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // 3 (size error), after a log line, when the inputs are not of those types and lengths or the
    // output cannot hold min(n, maximum) indices.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
};

class CMnCpuNonMaxSuppressionV2Creator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
