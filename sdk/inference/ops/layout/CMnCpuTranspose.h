#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <vector>

// Output dimension k takes input dimension perm[k] (input 1, int32) of a dense tensor. A reorder that
// only moves dimensions of extent 1 is a copy. Elements of 1, 2 or 4 bytes move by their own size.
class CMnCpuTranspose : public CMnExecution {
public:
    using CMnExecution::CMnExecution;

    // Reads the permutation; 3 (size error), after a log line, when it is not int32, is not a
    // permutation of the data's dimensions, or the output's extents or element size do not follow
    // from it; 2 for packed tensors, other element sizes, or more than 5 dimensions to reorder.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    std::vector<int> m_perm;
    bool m_copy = false;
};

class CMnCpuTransposeeCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
