#pragma once

#include "CMnConvolutionTiledExecutorBasic.h"
#include "CMnStaticTensor.h"

#include <cstddef>

// The general float convolution: im2col in tiles of the kernel table's eP output pixels, each tile
// gathered, packed and multiplied with weights packed once, the kernel adding the bias and the clamp.
// It owns what does not depend on shapes, the packed weights and the bias, and hands them to the
// shape-dependent part at each resize.
class CMnConvolutionTiledExecutor : public CMnExecution {
public:
    // weights in the model's [oc][ic][kernelY][kernelX] order; oc is biasCount.
    CMnConvolutionTiledExecutor(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
        std::size_t weightCount, const float* bias, std::size_t biasCount);

    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnReleaseModel() override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    CMnStaticTensor m_packedWeight;
    CMnStaticTensor m_paddedBias;
    CMnRefPtr<CMnConvolutionTiledExecutorBasic> m_basic;
};
