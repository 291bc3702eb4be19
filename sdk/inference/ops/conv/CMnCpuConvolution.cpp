#include "CMnCpuConvolution.h"

#include "MnConvolutionPadding.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"

#include <limits>

CMnCpuConvolution::CMnCpuConvolution(const MnNet::Convolution2DCommon* common, CMnBackend* backend)
    : CMnExecution(backend)
    , m_common(common)
    , m_relu(common->relu())
    , m_relu6(common->relu6())
    , m_postFunction(getPostFunction())
{
}

CMnErrorCode CMnCpuConvolution::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const SConvolutionPadding padding = computeConvolutionPadding(*m_common, *inputs[0], *outputs[0]);
    m_padX = padding.x;
    m_padY = padding.y;
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuConvolution::OnReleaseModel()
{
    m_common = nullptr;
    return CMnErrorCode::NoError;
}

CMnCpuConvolution::PostFunction CMnCpuConvolution::getPostFunction() const
{
    const SMnCoreKernels& kernels = *cpuBackend()->floatKernels();
    // ReLU6 wins when both are set, as in the clamp of the kernels that apply it themselves.
    if (m_relu6)
        return kernels.addBiasRelu6;
    return m_relu ? kernels.addBiasRelu : kernels.addBias;
}

std::array<float, 4> CMnCpuConvolution::getPostParameters() const
{
    std::array<float, 4> parameters { 1.0f, 1.0f, std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::max() };
    if (m_relu)
        parameters[2] = 0.0f;
    if (m_relu6) {
        parameters[2] = 0.0f;
        parameters[3] = 6.0f;
    }
    return parameters;
}
