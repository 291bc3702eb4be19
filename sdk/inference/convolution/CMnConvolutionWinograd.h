#pragma once

#include "CMnCpuConvolution.h"
#include "CMnStaticTensor.h"
#include "MnWinogradTransforms.h"

#include <cstddef>
#include <memory>

// A square-kernel convolution of stride and dilation 1 by Winograd's F(m x m, r x r): each m x m
// output block comes from an alpha x alpha input window transformed by B^T d B, multiplied with the
// transformed kernels as alpha^2 packed matrix products over tiles of eP blocks, and transformed back
// by A^T M A.
class CMnConvolutionWinograd : public CMnCpuConvolution {
public:
    // m is the output block size chosen by selectWinogradUnit; the channel counts come from the
    // tensors, the weights in the model's [oc][ic][r][r] order.
    CMnConvolutionWinograd(const MnNet::Convolution2DCommon* common, const CMnTensor& input, const CMnTensor& output,
        CMnBackend* backend, const float* weights, std::size_t weightCount, const float* bias, std::size_t biasCount,
        int m);

    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

    int unit() const { return m_m; }

private:
    struct SWinogradRun;
    void runTiles(const SWinogradRun& run, int worker) const;

    const int m_m;
    const int m_alpha;
    const int m_inputChannels;
    const int m_outputChannels;
    const int m_eP;
    const MnWinogradTransform m_inputTransform;
    const MnWinogradTransform m_outputTransform;
    CMnStaticTensor m_paddedBias;
    std::unique_ptr<CMnStaticTensor> m_transformedWeight;
    CMnRefPtr<CMnTensor> m_tileBuffer;
    CMnRefPtr<CMnTensor> m_transformScratch;
    CMnRefPtr<CMnTensor> m_packedTileBuffer;
};

// Kernel square and above 1, strides and dilations 1.
bool isWinogradEligible(const MnNet::Convolution2DCommon& common);
// The output block size that pays most over the direct convolution for these shapes and thread
// count, or 0 when none pays.
int selectWinogradUnit(const MnNet::Convolution2DCommon& common, const CMnTensor& input, const CMnTensor& output,
    const CMnBackend* backend, int threads);
