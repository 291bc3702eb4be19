#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "MnSpaceBatch_p.h"

// Pads the plane of each image, cuts it into blocks and stacks the block phases as batches: batch
// (r * block width + c) * N + n holds the pixels of phase (r, c) of image n. Packed data, whole
// 4-channel units.
class CMnCpuSpaceToBatchND : public CMnExecution {
public:
    CMnCpuSpaceToBatchND(CMnBackend* backend, const SSpaceBatchShape& shape);

    // The codes of checkSpaceBatch.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    SSpaceBatchShape m_shape;
};

// No execution, after a log line, when the op's SpaceBatch table lacks its values.
class CMnCpuSpaceToBatchNDCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
