#pragma once

#include "CMnCpuConvolution.h"

#include <array>
#include <cstddef>
#include <functional>

// What a tiled convolution needs for the current tensor shapes: the per-worker packed tiles, the
// tile geometry and the worker that gathers its tiles straight into the packed layout and multiplies
// them. The weights and the bias come in as tensors at each resize, so that shapes may change
// without packing them again.
class CMnConvolutionTiledExecutorBasic : public CMnCpuConvolution {
public:
    CMnConvolutionTiledExecutorBasic(
        const MnNet::Convolution2DCommon* common, CMnBackend* backend, int inputChannels, int outputChannels);

    // inputs: the input, the weights packed as the kernel table's B operand and, when there is a
    // third, the bias padded to whole channel blocks.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    struct STiledGeometry {
        int kernelX, kernelY, strideX, strideY, dilateX, dilateY;
        int inputWidth, inputHeight, outputWidth, inputBlocks;
    };

    // Whether a tap of the tile's pixels falls outside the input.
    bool tileTouchesBorder(int start, int count) const;
    void runTile(int worker, const float* source, float* destination, int start, int count) const;

    const int m_inputChannels;
    const int m_outputChannels;
    const int m_eP;
    CMnRefPtr<CMnTensor> m_packedColumnBuffer;
    const float* m_packedWeight = nullptr;
    const float* m_bias = nullptr;
    std::array<std::size_t, 6> m_matMulParameters {};
    std::array<float, 4> m_postParameters {};
    STiledGeometry m_geometry {};
    int m_workerCount = 0;
    std::function<void(int)> m_tileWorker;
};
