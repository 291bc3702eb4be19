#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <vector>

// Output dimension k takes input dimension perm[k], on packed (NC4HW4) tensors of 2 to 5 dimensions,
// walking the output in its stored order and reading the input through per-dimension offset tables.
// The padding lanes of the output's last channel block are 0.
class CMnCpuPermute : public CMnExecution {
public:
    CMnCpuPermute(CMnBackend* backend, std::vector<int> perm);

    // 3 (size error), after a log line, when the output is not the packed reorder of the input.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    std::vector<int> m_perm;
};

// No execution, after a log line, without a Permute table whose dims reorder input 0's dimensions.
// Packed inputs of up to 5 dimensions get CMnCpuPermute; the others CMnCpuWrapPermute.
class CMnCpuPermuteCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
