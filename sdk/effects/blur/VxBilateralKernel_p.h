#pragma once

#include <vector>

// The spatial side of "bilateral filter": its kernel parameter p (the sample count, held to 3 to
// 10), the tap count N = 2 floor(p / 2) + 1 it gives, and the N Gaussian weights over the taps.

inline constexpr int kVxBilateralMinSamples = 3;
inline constexpr int kVxBilateralMaxSamples = 10;

int VxBilateralKernelParam(int sampleCount);
int VxBilateralTapCount(int p);
// Normalised weights exp(-(i - r)^2 / (2 sigma^2)) for i = 0 .. N - 1, r = N / 2. A sigma within
// 0.00001 of 0 means 0.75 r.
std::vector<float> ComputeGaussianWeights(int p, float sigma);
