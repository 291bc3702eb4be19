/*
 * Picks how many taps a separable blur draws and fills in their weights. The tier functions turn a
 * radius into a reach n, and each kernel function writes n + 1 one-sided weights and has normalise
 * scale them.
 */
#include "VxSeparableBlurKernels_p.h"

#include <cmath>

namespace {

constexpr int kReach[kVxSeparableBlurTierCount] = { 3, 6, 9, 15 };

// Divides the weights by their sum over both sides of the centre.
void normalise(int n, float* weights)
{
    float sum = weights[0];
    for (int i = 1; i <= n; ++i)
        sum += 2 * weights[i];
    for (int i = 0; i <= n; ++i)
        weights[i] /= sum;
}

} // namespace

int VxSeparableBlurTier(float scaledRadius)
{
    for (int tier = 0; tier < kVxSeparableBlurTierCount; ++tier) {
        // Radius 8 passes over the limits 3.75 and 7.5 and stops at 11.25, which is tier 2 with
        // reach 9.
        if (1.25f * float(kReach[tier]) >= scaledRadius)
            return tier;
    }
    return kVxSeparableBlurTierCount - 1;
}

int VxSeparableBlurReach(int tier)
{
    return kReach[tier];
}

void ComputeGaussianKernel(int n, float x, float* weights)
{
    const float sigma = 0.5f * x;
    // With sigma 0 the factor is minus infinity, so exp gives 0 from i = 1 on; the centre is set
    // apart because 0 times infinity is NaN.
    const float factor = sigma > 0 ? -1.0f / (2 * sigma * sigma) : -INFINITY;
    weights[0] = 1;
    for (int i = 1; i <= n; ++i)
        weights[i] = std::exp(float(i * i) * factor);
    normalise(n, weights);
}

void ComputeBoxKernel(int n, float x, float* weights)
{
    for (int i = 0; i <= n; ++i)
        weights[i] = float(i) <= x ? 1.0f : 0.0f;
    normalise(n, weights);
}
