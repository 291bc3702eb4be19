/*
 * Spreads a blur radius over six levels by sliding a triangle across them.
 */
#include "VxFastBlurWeights_p.h"

#include <cmath>

std::array<float, 6> VxFastBlurLevelWeights(float t)
{
    const float s = t * 0.015625f;
    const float slide = 1.2f * std::sqrt(s) - 0.2f;
    std::array<float, 6> weights {};
    float sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const float centre = 0.1f + 0.2f * float(k);
        const float distance = std::fabs(slide - centre);
        // At t = 16 slide is 0.4: 0.4, 0.8, 0.8, 0.4, 0, 0, divided by 2.4.
        weights[k] = distance >= 0.5f ? 0.0f : 1.0f - 2.0f * distance;
        sum += weights[k];
    }
    for (float& weight : weights)
        weight /= sum;
    return weights;
}
