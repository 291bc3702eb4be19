#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "MnSpaceBatch_p.h"

#include <functional>

// The inverse of SpaceToBatchND: interleaves the batches of block phases back into a larger plane
// and crops it. The copy is planned at resize over the tensors' buffers of that resize.
class CMnCpuBatchToSpaceND : public CMnExecution {
public:
    CMnCpuBatchToSpaceND(CMnBackend* backend, const SSpaceBatchShape& shape);

    // The codes of checkSpaceBatch; no copy is planned unless it is 0.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // 4 (no execution) without a planned copy.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    SSpaceBatchShape m_shape;
    std::function<void()> m_copy;
};

// No execution, after a log line, when the op's SpaceBatch table lacks its values.
class CMnCpuBatchToSpaceNDCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
