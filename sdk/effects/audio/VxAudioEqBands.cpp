/*
 * Solves one quadratic per band centre for the filter coefficients and keeps the resulting table,
 * in the order of the centres, in a function-local static that callers share by reference.
 */
#include "VxAudioEqBands_p.h"

#include <algorithm>
#include <cmath>

namespace {

// Half of this is a sixth of an octave, a factor of about 1.122, so the 1000 Hz band has its edge
// near 891 Hz.
constexpr double kBandWidthOctaves = 1.0 / 3.0;

// A band-pass with its edge at half the band width below the centre, where the gain is g1.
SVxAudioEqBandCoefficients designBand(double centre)
{
    const double g1 = 0.5;
    const double g0 = 1.0;
    const double t0 = 2 * M_PI * centre / kVxAudioEqDesignRate;
    const double edge = centre / std::pow(2.0, kBandWidthOctaves / 2);
    const double t = 2 * M_PI * edge / kVxAudioEqDesignRate;
    const double cosT0 = std::cos(t0);
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    const double b2 = g1 * cosT0 * cosT0 - 2 * g1 * cosT * cosT0 + g1 - g0 * sinT * sinT;
    const double b1 = 2 * g1 * cosT * cosT + g1 * cosT0 * cosT0 - 2 * g1 * cosT * cosT0 - g1 + g0 * sinT * sinT;
    const double b0 = 0.25 * g1 * cosT0 * cosT0 - 0.5 * g1 * cosT * cosT0 + 0.25 * g1 - 0.25 * g0 * sinT * sinT;
    // Completes the square of b2 x² + b1 x + b0. As b0 is a quarter of b2, the two roots multiply
    // to 1/4.
    const double k = b0 - b1 * b1 / (4 * b2);
    const double h = -b1 / (2 * b2);
    if (-k / b2 < 0)
        return {};
    const double root = std::sqrt(-k / b2);
    // The smaller root lies below 1/2, which keeps beta under 1 and the feedback decaying. At 1000
    // Hz x0 is about 0.485, giving beta 0.970, alpha 0.0149 and gamma 1.953.
    const double x0 = std::min(h - root, h + root);
    SVxAudioEqBandCoefficients band;
    band.beta = float(2 * x0);
    band.alpha = float(0.5 - x0);
    band.gamma = float(2 * (0.5 + x0) * cosT0);
    return band;
}

std::array<SVxAudioEqBandCoefficients, kVxAudioEqBandCount> designBands()
{
    std::array<SVxAudioEqBandCoefficients, kVxAudioEqBandCount> bands;
    for (int b = 0; b < kVxAudioEqBandCount; ++b)
        bands[std::size_t(b)] = designBand(kVxAudioEqBandCentres[std::size_t(b)]);
    return bands;
}

} // namespace

const std::array<SVxAudioEqBandCoefficients, kVxAudioEqBandCount>& VxAudioEqCoefficients()
{
    static const std::array<SVxAudioEqBandCoefficients, kVxAudioEqBandCount> bands = designBands();
    return bands;
}
