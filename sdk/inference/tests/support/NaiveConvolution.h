#pragma once

#include "CMnCpuConvolution.h"
#include "NetModel_generated.h"

#include <algorithm>
#include <vector>

// A plain loop standing in for the general algorithms that are not built yet: the front end's
// padding and post step around a direct convolution over NC4HW4 planes.
class CMnNaiveConvolution : public CMnCpuConvolution {
public:
    CMnNaiveConvolution(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
        std::size_t weightCount, const float* bias, std::size_t biasCount)
        : CMnCpuConvolution(common, backend)
        , m_weights(weights, weights + weightCount)
        , m_bias((biasCount + 3) / 4 * 4, 0.0f)
        , m_kernelX(common->kernelX())
        , m_kernelY(common->kernelY())
        , m_strideX(common->strideX())
        , m_strideY(common->strideY())
        , m_dilateX(common->dilateX())
        , m_dilateY(common->dilateY())
    {
        std::copy(bias, bias + biasCount, m_bias.begin());
    }

    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override
    {
        const CMnTensor& in = *inputs[0];
        CMnTensor& out = *outputs[0];
        const int ic = in.extent(1);
        const int ih = in.extent(2);
        const int iw = in.extent(3);
        const int oc = out.extent(1);
        const int oh = out.extent(2);
        const int ow = out.extent(3);
        for (int n = 0; n < in.extent(0); ++n) {
            const float* src = in.host<float>() + n * in.stride(0);
            float* dst = out.host<float>() + n * out.stride(0);
            for (int o = 0; o < oc; ++o)
                for (int y = 0; y < oh; ++y)
                    for (int x = 0; x < ow; ++x) {
                        float sum = 0.0f;
                        for (int c = 0; c < ic; ++c)
                            for (int ky = 0; ky < m_kernelY; ++ky)
                                for (int kx = 0; kx < m_kernelX; ++kx) {
                                    const int sy = y * m_strideY - padY() + ky * m_dilateY;
                                    const int sx = x * m_strideX - padX() + kx * m_dilateX;
                                    if (sy < 0 || sy >= ih || sx < 0 || sx >= iw)
                                        continue;
                                    sum += src[((c / 4) * ih * iw + sy * iw + sx) * 4 + c % 4]
                                        * m_weights[((o * ic + c) * m_kernelY + ky) * m_kernelX + kx];
                                }
                        dst[((o / 4) * oh * ow + y * ow + x) * 4 + o % 4] = sum;
                    }
            getPostFunction()(dst, m_bias.data(), static_cast<std::size_t>(oh * ow), static_cast<std::size_t>((oc + 3) / 4));
        }
        return CMnErrorCode::NoError;
    }

private:
    std::vector<float> m_weights;
    std::vector<float> m_bias;
    int m_kernelX, m_kernelY, m_strideX, m_strideY, m_dilateX, m_dilateY;
};

inline CMnExecution* makeNaiveConvolution(const MnNet::Convolution2DCommon* common, CMnBackend* backend,
    const float* weights, std::size_t weightCount, const float* bias, std::size_t biasCount)
{
    return new CMnNaiveConvolution(common, backend, weights, weightCount, bias, biasCount);
}

