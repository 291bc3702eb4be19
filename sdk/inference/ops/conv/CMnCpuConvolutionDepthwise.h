#pragma once

#include "CMnCpuConvolution.h"
#include "CMnStaticTensor.h"
#include "MnDepthwiseGeometry.h"

#include <functional>
#include <memory>

namespace MnNet {
struct Op;
}

// A float depthwise convolution of any kernel, stride and dilation on NC4HW4 tensors: each channel
// filtered by its own kernel, the channel groups spread over the backend's pool.
class CMnCpuConvolutionDepthwise : public CMnExecution {
public:
    // The inner loop over prepared tensors: input, packed weights, bias.
    class BasicFloatExecution : public CMnCpuConvolution {
    public:
        using CMnCpuConvolution::CMnCpuConvolution;
        CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
        CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

    private:
        SDepthwiseGeometry m_geometry;
        std::function<void(const float* source, float* destination, int share)> m_task;
        int m_shares = 1;
    };

    // The packed weights and the bias in static storage, and the inner loop over them.
    class FloatExecution : public CMnCpuConvolution {
    public:
        // The counts are checked by the creator against the common table.
        FloatExecution(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
            std::size_t weightCount, const float* bias, std::size_t biasCount);
        CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
        CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
        CMnErrorCode OnReleaseModel() override;

    private:
        CMnStaticTensor m_weights;
        CMnStaticTensor m_bias;
        CMnRefPtr<BasicFloatExecution> m_basic;
        std::vector<CMnTensor*> m_inputs;
    };

    // Invalid after "Internal quantization is not supported!" for a quantized table; the op's table
    // is checked by the creator.
    CMnCpuConvolutionDepthwise(CMnBackend* backend, const MnNet::Op* op);
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnReleaseModel() override;

private:
    CMnRefPtr<FloatExecution> m_execution;
};

// The creator of float depthwise convolutions (op type ConvolutionDepthwise). Refuses, after a log
// line naming the op, a second input, a table without its common part, weights or bias shorter than
// the kernels and channels need, and an input whose channels differ from the output's.
class CMnCpuConvolutionDepthwiseCreator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
