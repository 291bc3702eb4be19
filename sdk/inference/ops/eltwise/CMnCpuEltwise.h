#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <vector>

// Joins two or more float tensors of input 0's element count with a product, sum, maximum or
// difference, left to right, the output standing in as the left operand after the first pair. The
// elements are split into contiguous chunks of whole vectors over the backend's pool.
class CMnCpuEltwise : public CMnExecution {
public:
    CMnCpuEltwise(CMnBackend* backend, int type, std::vector<float> coefficients);

    // 3 (size error), after a log line, for fewer than two inputs or one that is not float or holds
    // fewer elements than input 0.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 2 for coefficients other than (1, 0); 10 for a type outside the four.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const int m_type;
    const std::vector<float> m_coefficients;
};

class CMnCpuEltwiseCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not Eltwise.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
