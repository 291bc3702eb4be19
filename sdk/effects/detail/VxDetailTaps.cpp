/*
 * Computes the sharpen disc's Gaussian weights and the highpass spread.
 */
#include "VxDetailTaps_p.h"

#include <cmath>

std::array<float, 8> VxSharpenWeights(float r)
{
    std::array<float, 8> weights {};
    // The negated test also catches NaN, and it keeps a zero sigma out of the division below. The
    // full weight goes to tap 0, the centre.
    if (!(r > 0)) {
        weights[0] = 1;
        return weights;
    }
    const float sigma = r / 3;
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float x = 3 * kVxSharpenDisc[i][0];
        const float y = 3 * kVxSharpenDisc[i][1];
        weights[i] = std::exp(-(x * x + y * y) / (2 * sigma * sigma));
        sum += weights[i];
    }
    for (float& weight : weights)
        weight /= sum;
    return weights;
}

float VxHighpassSpread(float radius, bool wideRadiusMode)
{
    return wideRadiusMode ? radius / 3 + 1 : radius / 10 + 1;
}
