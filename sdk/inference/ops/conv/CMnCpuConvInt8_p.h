#pragma once

#include "CMnCpuConvolution.h"
#include "MnQuantizedTables_p.h"

// A quantized convolution on int8 NC4HW4 tensors: the input under the kernel gathered into tiles of
// 4 output pixels, multiplied with pre-arranged int8 weights in 32-bit integers and requantized per
// channel; the tiles spread over the backend's pool.
class CMnCpuConvInt8 : public CMnCpuConvolution {
public:
    // The op's table, checked by the creator; inputChannels is the input's channel count.
    CMnCpuConvInt8(CMnBackend* backend, const MnNet::Convolution2D& convolution, int inputChannels);
    // OutOfMemory when the scratch storage is refused.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    struct SRecord {
        int kernelX, kernelY, strideX, strideY, dilateX, dilateY;
        int padX = 0;
        int padY = 0;
        int ic4 = 0;
        int units = 0;
        int inW = 0, inH = 0, outW = 0, outH = 0;
        int tiles = 0;
        int shares = 1;
    };
    void gatherTile(std::int8_t* gather, const std::int8_t* source, int firstPixel, int count) const;
    // The groups of each input pixel side by side, so that a tap's groups are read as one run.
    void copyPixelMajor(std::int8_t* pixels, const std::int8_t* source, int share) const;

    SRecord m_record;
    // A 1 x 1 kernel over an even number of channel groups, unstrided and (at this resize)
    // unpadded, gathers each pixel's groups in pairs.
    bool m_pairable1x1 = false;
    bool m_fast1x1 = false;
    int m_outputGroups;
    bool m_relu;
    CMnStaticTensor m_weights;
    SQuantizedChannelTables m_channels;
    CMnRefPtr<CMnTensor> m_gather;
    CMnRefPtr<CMnTensor> m_tileOutput;
    CMnRefPtr<CMnTensor> m_pixelMajor;
};

// The creator of int8 convolutions (op type ConvInt8). Refuses, after a log line naming the op, a
// table without its common part or symmetric quantization, arrays shorter than the shapes need, and
// an input whose channels differ from the table's input count.
class CMnCpuConvInt8Creator : public CMnCpuBackend::Creator {
public:
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
