/*
 * Turns a sample count into an odd number of taps, so that one sits on the centre, and weighs
 * them.
 */
#include "VxBilateralKernel_p.h"

#include <algorithm>
#include <cmath>

int VxBilateralKernelParam(int sampleCount)
{
    return std::clamp(sampleCount, kVxBilateralMinSamples, kVxBilateralMaxSamples);
}

int VxBilateralTapCount(int p)
{
    return 2 * (p / 2) + 1;
}

std::vector<float> ComputeGaussianWeights(int p, float sigma)
{
    const int taps = VxBilateralTapCount(p);
    const int r = taps / 2;
    // For p = 5, r is 2 and sigma becomes 1.5, giving weights of about 0.12, 0.23, 0.29, 0.23,
    // 0.12.
    if (std::fabs(sigma) <= 0.00001f)
        sigma = 0.75f * float(r);
    std::vector<float> weights(static_cast<std::size_t>(taps));
    float sum = 0;
    for (int i = 0; i < taps; ++i) {
        const float d = float(i - r);
        weights[std::size_t(i)] = std::exp(-(d * d) / (2 * sigma * sigma));
        sum += weights[std::size_t(i)];
    }
    for (float& weight : weights)
        weight /= sum;
    return weights;
}
