#pragma once

#include "CMnExecution.h"
#include "SMnMatrixKernels.h"

// A binary operation on two float tensors. Sums, differences, products and maxima whose shapes allow
// it take a fast path planned at each resize: a matrix kernel over contiguous chunks or output rows,
// or one multiply-and-add per element when the smaller operand is a single value or varies along one
// dimension above a run of at least 4; everything else runs the element loop on the calling thread.
class CMnCpuBinaryFloat : public CMnExecution {
public:
    CMnCpuBinaryFloat(CMnBackend* backend, int code);

    // Plans the fast path; 3 (size error), after a log line, when the operands are not float or do
    // not line up with the output.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // A code without a float operation leaves the output as it was and succeeds.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void planFastPath(const CMnTensor& a, const CMnTensor& b, const CMnTensor& output);
    void runKernel(const CMnTensor& a, const CMnTensor& b, CMnTensor& output) const;
    void runScale(const CMnTensor& a, const CMnTensor& b, CMnTensor& output) const;

    const int m_code;
    SMnMatrixKernels::Combine m_kernel = nullptr;
    bool m_scale = false;
    int m_outer = 1;
    int m_inner = 1;
    int m_axis = 1;
};
