/*
 * Prepares the weights and bias of a float convolution once and delegates everything that depends
 * on tensor shapes to m_basic. The constructor reorders and packs the weights, OnResize passes
 * them on with the input, and OnExecute runs the worker set up there.
 */
#include "CMnConvolutionTiledExecutor.h"

#include "MnInputTypes_p.h"
#include "MnMatMulTileShape.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"

#include <algorithm>
#include <vector>

namespace {

// Recovers the input channel count from the weight count: 1152 weights, 16 outputs and a 3x3
// kernel give 1152 / 16 / 9 = 8. biasCount must not be zero.
int tiledInputChannels(const MnNet::Convolution2DCommon* common, std::size_t weightCount, std::size_t biasCount)
{
    return static_cast<int>(weightCount / biasCount / common->kernelX() / common->kernelY());
}

} // namespace

CMnConvolutionTiledExecutor::CMnConvolutionTiledExecutor(const MnNet::Convolution2DCommon* common, CMnBackend* backend,
    const float* weights, std::size_t weightCount, const float* bias, std::size_t biasCount)
    : CMnExecution(backend)
    , m_packedWeight(backend,
          { (static_cast<int>(biasCount) + matMulTileShape(backend).h - 1) / matMulTileShape(backend).h,
              tiledInputChannels(common, weightCount, biasCount) * common->kernelX() * common->kernelY(),
              matMulTileShape(backend).h },
          kOperatorFloat)
    , m_paddedBias(backend, { (static_cast<int>(biasCount) + 3) / 4 * 4 }, kOperatorFloat)
    , m_basic(new CMnConvolutionTiledExecutorBasic(
          common, backend, tiledInputChannels(common, weightCount, biasCount), static_cast<int>(biasCount)))
{
    if (!m_packedWeight.valid() || !m_paddedBias.valid()) {
        setInvalid();
        return;
    }
    const int inputChannels = tiledInputChannels(common, weightCount, biasCount);
    const int outputChannels = static_cast<int>(biasCount);
    // The packer reads each output channel's row in [kernel position][input channel] order.
    const int taps = common->kernelX() * common->kernelY();
    const std::size_t rowLength = static_cast<std::size_t>(inputChannels) * taps;
    std::vector<float> rows(static_cast<std::size_t>(outputChannels) * rowLength);
    // This matches the order in which runTile lays out its gathered taps. With 2 input channels
    // and a 3x3 kernel, channel 1 at tap 4 moves from index 13 to 4 * 2 + 1 = 9.
    for (int o = 0; o < outputChannels; ++o)
        for (int c = 0; c < inputChannels; ++c)
            for (int k = 0; k < taps; ++k)
                rows[o * rowLength + static_cast<std::size_t>(k) * inputChannels + c]
                    = weights[(static_cast<std::size_t>(o) * inputChannels + c) * taps + k];
    static_cast<CMnCpuBackend*>(backend)->floatKernels()->packMatMulB(
        m_packedWeight.host<float>(), rows.data(), static_cast<std::size_t>(outputChannels), rowLength, true);
    std::copy(bias, bias + biasCount, m_paddedBias.host<float>());
}

CMnErrorCode CMnConvolutionTiledExecutor::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    // m_basic keeps raw pointers into both tensors, so they have to stay allocated and in place
    // until its last run.
    return m_basic->OnResize({ inputs[0], m_packedWeight.get(), m_paddedBias.get() }, outputs);
}

CMnErrorCode CMnConvolutionTiledExecutor::OnReleaseModel()
{
    // The shape-dependent part reads the layer's parameters in place.
    return m_basic->OnReleaseModel();
}

CMnErrorCode CMnConvolutionTiledExecutor::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    // m_basic ignores these arguments and uses the tensors captured at the last resize. Without a
    // successful resize it has no worker and computes nothing.
    return m_basic->OnExecute(inputs, outputs);
}
