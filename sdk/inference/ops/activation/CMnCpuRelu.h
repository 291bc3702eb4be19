#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// ReLU with a negative slope (0 for the plain one) over the flat elements of any format, in
// contiguous ranges of 4-float units over the backend's pool.
class CMnCpuRelu : public CMnExecution {
public:
    CMnCpuRelu(CMnBackend* backend, float slope);
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const float m_slope;
};

// One slope per channel over NC4HW4 planes; the padding lanes meet slope 0.
class CMnCpuPRelu : public CMnExecution {
public:
    // slopeCount values; the creator has checked that the vector holds them.
    CMnCpuPRelu(CMnBackend* backend, const float* slopes, int slopeCount);
    ~CMnCpuPRelu() override;
    // InvalidValue, after a log line, for an input of more channels than slopes.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    float* m_slopes;
    int m_slopeCount;
};

// ReLU (its Relu table's slope) and PReLU (one slope: a ReLU; more: a PReLU). Refuses, after a log
// line naming the op, a PReLU without its table, with a slope vector shorter than its count, or
// with fewer slopes than the input's channels.
class CMnCpuReluCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
