#pragma once

#include "CMnCpuMatMul.h"

// A batch of products over the leading dimensions, an extent of 1 broadcasting: each pair of
// matrices is copied into the inner product's operands and its result copied out, one after another.
class CMnCpuMultiMatMul : public CMnExecution {
public:
    CMnCpuMultiMatMul(CMnBackend* backend, bool transposeA, bool transposeB);

    // 1 when the operands are refused, 3 (size error) when a batch extent neither matches nor is 1.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnRefPtr<CMnCpuMatMul> m_inner;
    CMnRefPtr<CMnTensor> m_a;
    CMnRefPtr<CMnTensor> m_b;
    CMnRefPtr<CMnTensor> m_c;
};
