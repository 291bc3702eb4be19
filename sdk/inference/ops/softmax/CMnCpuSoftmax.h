#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

// Normalises a float tensor along one axis: each line becomes e^(x - max) over the sum of those
// exponentials. NC4HW4 inputs are unpacked into the output's memory first, so that the axis counts
// the stored extents (N, C, H, W); the input and the output must not share a buffer. Lines along the
// last axis go through one vector kernel each; other axes take three passes over the pool, each task
// with its own row of the max and sum buffers.
class CMnCpuSoftmax : public CMnExecution {
public:
    CMnCpuSoftmax(CMnBackend* backend, int axis);

    // Reserves the buffers for the run only; 1 when the backend refuses them, 3 (size error) when the
    // axis lies beyond the input's rank.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void softmax(const float* source, float* destination, const CMnTensor& input);

    const int m_axis;
    bool m_needsConversion = false;
    CMnRefPtr<CMnTensor> m_denseCopy;
    CMnRefPtr<CMnTensor> m_maxBuffer;
    CMnRefPtr<CMnTensor> m_sumBuffer;
};

class CMnCpuSoftmaxCreator : public CMnCpuBackend::Creator {
public:
    // Null, after a log line, when the op's table is not Axis or the axis, counted from the end when
    // negative, lies outside input 0's rank.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
