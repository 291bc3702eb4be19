/*
 * Sorts a frame's luma into one 1024-bin histogram per quadrant and correlates each with the same
 * quadrant of the preceding call; the least similar quadrant decides. Each call replaces the
 * stored histograms, so frames must arrive in order, and a slow change is measured step by step,
 * not from the scene's start.
 */
#include "CVxHdr10PlusSceneDetector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kBins = 1024;
constexpr int kQuadrants = 4;
constexpr double kNoVariance = 2.220446049250313e-16;

} // namespace

double VxHistogramCorrelation(const std::uint32_t* a, const std::uint32_t* b, int count)
{
    double sumA = 0;
    double sumB = 0;
    double sumAB = 0;
    double sumA2 = 0;
    double sumB2 = 0;
    for (int i = 0; i < count; ++i) {
        const double x = a[i];
        const double y = b[i];
        sumA += x;
        sumB += y;
        sumAB += x * y;
        sumA2 += x * x;
        sumB2 += y * y;
    }
    // Numerator and root of the denominator both carry a factor of count, which cancels in the
    // ratio.
    const double numerator = sumAB - sumA * sumB / count;
    const double denominator = (sumA2 - sumA * sumA / count) * (sumB2 - sumB * sumB / count);
    // A denominator below zero is rounding of two variances that are both nearly zero.
    if (denominator <= kNoVariance)
        return 1.0;
    return numerator / std::sqrt(denominator);
}

bool CVxHdr10PlusSceneDetector::isNewScene(const std::uint8_t* luma, int width, int height, int lumaStride, bool shift)
{
    CVxByteArray current(int(kQuadrants * kBins * sizeof(std::uint32_t)), '\0');
    auto* histograms = reinterpret_cast<std::uint32_t*>(current.data());
    // Halves round down, so a width of 5 puts two columns left and three right.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(luma + std::size_t(y) * std::size_t(lumaStride));
        const int top = y < halfHeight ? 0 : 2;
        for (int x = 0; x < width; ++x) {
            const int sample = shift ? row[x] >> 6 : row[x];
            const int quadrant = top + (x < halfWidth ? 0 : 1);
            // Samples above 1023 fall into the last bin, which keeps the index inside the
            // quadrant's own counts.
            ++histograms[quadrant * kBins + std::min(sample, kBins - 1)];
        }
    }
    if (m_previousHistograms.isEmpty()) {
        m_previousHistograms = current;
        return true;
    }
    const auto* previous = reinterpret_cast<const std::uint32_t*>(m_previousHistograms.constData());
    // No correlation exceeds 1, so the first quadrant replaces this start value.
    double lowest = 1.2;
    for (int quadrant = 0; quadrant < kQuadrants; ++quadrant)
        lowest = std::min(
            lowest, VxHistogramCorrelation(histograms + quadrant * kBins, previous + quadrant * kBins, kBins));
    m_previousHistograms = current;
    // With a threshold of 0.3, a lowest correlation of 0.6 starts a scene and 0.8 does not.
    return m_threshold < 1.0 - lowest;
}
