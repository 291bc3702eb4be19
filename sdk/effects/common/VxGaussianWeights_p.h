#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// N weights of a Gaussian of width sigma (0: three quarters of the radius) centred on the middle
// one, summing to 1.
template <std::size_t N> std::array<float, N> VxGaussianWeights(float sigma)
{
    const int radius = int(N - 1) / 2;
    const float s = sigma == 0.0f ? 0.75f * float(radius) : sigma;
    std::array<float, N> weights {};
    float sum = 0.0f;
    for (std::size_t i = 0; i < N; ++i) {
        const float k = float(int(i) - radius);
        weights[i] = std::exp(-k * k / (2.0f * s * s));
        sum += weights[i];
    }
    for (float& weight : weights)
        weight /= sum;
    return weights;
}
