#pragma once

#include "CMnCpuTranspose.h"
#include "CMnExecution.h"
#include "CMnTensor.h"

#include <vector>

// A Permute run by a transpose: packed tensors through dense NCHW copies of input and output, others
// directly; the permutation sits in a tensor of its own.
class CMnCpuWrapPermute : public CMnExecution {
public:
    // Invalid when the permutation gets no buffer.
    CMnCpuWrapPermute(CMnBackend* backend, const std::vector<int>& perm);

    // 1 when the copies are refused; else the transpose's code.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // The first failing code of the conversions and the transpose.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnRefPtr<CMnTensor> m_perm;
    CMnRefPtr<CMnCpuTranspose> m_transpose;
    CMnRefPtr<CMnTensor> m_inputCopy;
    CMnRefPtr<CMnTensor> m_outputCopy;
    std::vector<CMnTensor*> m_innerInputs;
    std::vector<CMnTensor*> m_innerOutputs;
};
