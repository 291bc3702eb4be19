#pragma once

#include "CMnCpuConvolution.h"
#include "MnDepthwiseGeometry.h"
#include "MnQuantizedTables.h"

// A quantized depthwise convolution on int8 NC4HW4 tensors: each channel filtered by its own int8
// kernel in 32-bit integers and requantized per channel; the channel groups spread over the pool.
class CMnCpuDepthwiseConvInt8 : public CMnCpuConvolution {
public:
    // The op's table, checked by the creator.
    CMnCpuDepthwiseConvInt8(CMnBackend* backend, const MnNet::Convolution2D& convolution);
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void filterGroup(std::int8_t* destination, const std::int8_t* source, int group) const;

    bool m_relu;
    // A 3 x 3 kernel of dilation 1 moving one column at a time has a row kernel of its own.
    bool m_fast3x3;
    CMnStaticTensor m_weights;
    SQuantizedChannelTables m_channels;
    SDepthwiseGeometry m_geometry;
    int m_shares = 1;
};

// The creator of int8 depthwise convolutions (op type DepthwiseConvInt8). Refuses, after a log line
// naming the op, a table without its common part or symmetric quantization, arrays shorter than the
// shapes need, and an input whose channels differ from the output's.
class CMnCpuDepthwiseConvInt8Creator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
