#pragma once

#include <array>
#include <cstdint>

class IVxEffectSettings;

// The matte's parameters for one render, held to the ranges it works in: the grid's rows and
// columns multiples of 8 from 8 to 128, 2 to 32 grey-level bins.
struct SVxMatteParams {
    float intensity = 0;
    float fillRadius = 0;
    float spatialSigma = 0;
    float rangeSigma = 0;
    std::int32_t iterations = 0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t bins = 0;
};
SVxMatteParams VxReadMatteParams(IVxEffectSettings* settings);

// The grid's range weights by 255ths of guide difference, in single precision (the file is built
// without contraction, so that the weights do not depend on the compiler).
constexpr std::size_t kVxMatteRangeTableSize = 256;
std::array<float, kVxMatteRangeTableSize> VxMatteRangeTable(float rangeSigma);
// Whether the table made for previous no longer serves sigma (a relative difference beyond 1e-5;
// nothing serves a sigma when previous is 0).
bool VxMatteRangeSigmaChanged(float sigma, float previous);
