#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"

#include <array>
#include <cstddef>

namespace MnNet {
struct Convolution2DCommon;
}

// The base of every float and int8 convolution execution: it keeps the op's common table (read in
// place), computes the padding at each resize and chooses the bias-and-activation step that ends
// each convolution.
class CMnCpuConvolution : public CMnExecution {
public:
    using PostFunction = void (*)(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount);

    // The backend must be a CPU backend.
    CMnCpuConvolution(const MnNet::Convolution2DCommon* common, CMnBackend* backend);

    // Every subclass calls it first.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // Forgets the common table; no resize may follow.
    CMnErrorCode OnReleaseModel() override;

    // Adding the bias, then ReLU6 (when asked, winning over ReLU) or ReLU, from the backend's current
    // float table.
    PostFunction getPostFunction() const;
    // alpha, beta, minimum and maximum for kernels that clamp themselves.
    std::array<float, 4> getPostParameters() const;

protected:
    const MnNet::Convolution2DCommon* common() const { return m_common; }
    CMnCpuBackend* cpuBackend() const { return static_cast<CMnCpuBackend*>(backend()); }
    PostFunction postFunction() const { return m_postFunction; }
    int padX() const { return m_padX; }
    int padY() const { return m_padY; }

private:
    const MnNet::Convolution2DCommon* m_common;
    const bool m_relu;
    const bool m_relu6;
    const PostFunction m_postFunction;
    int m_padX = 0;
    int m_padY = 0;
};
