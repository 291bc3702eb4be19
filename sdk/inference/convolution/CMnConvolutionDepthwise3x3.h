#pragma once

#include "CMnCpuConvolution.h"
#include "CMnStaticTensor.h"

#include <cstddef>

// A 3x3 depthwise convolution of stride and dilation 1 by Winograd's F(2, 3) along each row: every
// pair of output columns comes from four input columns with 4 products per kernel row instead of 6.
// Each worker keeps four transformed input rows, from which it makes two output rows at a time.
class CMnConvolutionDepthwise3x3 : public CMnCpuConvolution {
public:
    // weights: 9 values per channel, row-major; one bias value per channel.
    CMnConvolutionDepthwise3x3(const MnNet::Convolution2DCommon* common, CMnBackend* backend, const float* weights,
        std::size_t weightCount, const float* bias, std::size_t biasCount);

    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    struct SRowGeometry;
    void runBlock(
        const SRowGeometry& g, const float* source, float* destination, const float* taps, float* lines) const;
    void transformRow(const SRowGeometry& g, const float* row, float* line) const;
    static void multiplyRows(const SRowGeometry& g, const float* const* lines, const float* taps, int n, float* out);
    // Rows y and y + 1 from the transformed rows y .. y + 3 of the source.
    static void multiplyRowPair(
        const SRowGeometry& g, const float* const* lines, const float* taps, float* upper, float* lower);

    CMnStaticTensor m_weight;
    CMnStaticTensor m_bias;
    CMnRefPtr<CMnTensor> m_cacheLines;
    int m_sourceStartX = 0;
    int m_sourceEndX = 0;
};
