#pragma once

#include "CMnCpuConvolution.h"
#include "CMnStaticTensor.h"

#include <array>
#include <cstddef>
#include <functional>

// The general float convolution: im2col in tiles of the kernel table's eP output pixels, each tile
// gathered, packed and multiplied with weights packed once, the kernel adding the bias and the clamp.
class CMnConvolutionTiledExecutor : public CMnCpuConvolution {
public:
    // weights in the model's [oc][ic][kernelY][kernelX] order; oc is biasCount.
    CMnConvolutionTiledExecutor(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
        std::size_t weightCount, const float* bias, std::size_t biasCount);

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
    int m_eP = 0;
    CMnStaticTensor m_packedWeight;
    CMnStaticTensor m_paddedBias;
    CMnRefPtr<CMnTensor> m_columnBuffer;
    CMnRefPtr<CMnTensor> m_packedColumnBuffer;
    std::array<std::size_t, 6> m_matMulParameters {};
    std::array<float, 4> m_postParameters {};
    STiledGeometry m_geometry {};
    int m_workerCount = 0;
    std::function<void(int)> m_tileWorker;
};
