#pragma once

// The tiers and kernels of the separable blurs ("gaussian blur", "box blur"). A tier draws 2n + 1
// taps in each pass, n = 3, 6, 9 or 15 by tier; a kernel holds the weights of the taps at distance
// 0 to n from the centre, normalised over all 2n + 1 taps.

inline constexpr int kVxSeparableBlurTierCount = 4;
// Enough for the widest tier's n + 1 weights.
inline constexpr int kVxSeparableBlurMaxWeights = 16;

// The first tier whose reach n serves the scaled radius (1.25 n at least the radius), else the last.
int VxSeparableBlurTier(float scaledRadius);
// The tier's reach n.
int VxSeparableBlurReach(int tier);

// A Gaussian of standard deviation x / 2; without spread all weight stays on the centre tap.
void ComputeGaussianKernel(int n, float x, float* weights);
// A flat kernel over the taps at most x from the centre.
void ComputeBoxKernel(int n, float x, float* weights);
