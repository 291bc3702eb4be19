#pragma once

#include "CMnCpuResizeCommon.h"

// Resize: bilinear sampling at source coordinates i / scale along each axis.
class CMnCpuResize : public CMnCpuResizeCommon {
public:
    CMnCpuResize(CMnBackend* backend, float xScale, float yScale);

    // 4 (no execution) unless input and output are 4-D NC4HW4 floats, 5 (invalid value) for a scale
    // that is not a positive number; 1 when the tables are refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const float m_xScale;
    const float m_yScale;
};

class CMnCpuResizeCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not Resize.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
