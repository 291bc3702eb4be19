/*
 * Derives a kernel in three steps: an odd size from the radius at proxy scale, a tap count that
 * one of the programs has, and a spacing that stretches the taps over the full radius.
 */
#include "VxInflationKernel_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The kernel size 3 + 2 * trunc(radius * proxy / 2): odd, 3 at the smallest.
int inflationKernelSize(float radius, float proxyFactor)
{
    // The upper bound keeps the conversion to int in range for huge radii.
    const float half = std::min(std::max(radius * proxyFactor / 2.0f, 0.0f), 1.0e6f);
    return 3 + 2 * int(half);
}

// The smallest tap count of the form 4k + 3 that holds the size.
int inflationTapCount(int size)
{
    // Size 5 gives 5 - 0 + 2 = 7, while size 7 gives 7 - 2 + 2 = 7.
    return size - 2 * ((size / 2) % 2) + 2;
}

} // namespace

SVxInflationKernel VxInflationKernel(float radius, float proxyFactor)
{
    const int size = std::min(inflationKernelSize(radius, proxyFactor), kVxInflationMaxTaps);
    SVxInflationKernel kernel;
    kernel.taps = inflationTapCount(size);
    const int half = size / 2;
    // Radius 44 at proxy factor 1 is capped to size 23, so half is 11 and the taps stand 4 pixels
    // apart.
    kernel.spacing = radius / float(half);
    kernel.weights.assign(std::size_t(kernel.taps), 0.0f);
    const int middle = kernel.taps / 2;
    const float sigma = 0.75f * float(half);
    for (int j = 0; j <= half; ++j) {
        const float weight = std::exp(-float(j * j) / (2.0f * sigma * sigma));
        kernel.weights[std::size_t(middle + j)] = weight;
        kernel.weights[std::size_t(middle - j)] = weight;
    }
    return kernel;
}

bool VxInflationTapsOnWholePixels(const SVxInflationKernel& kernel)
{
    return std::fabs(kernel.spacing - std::trunc(kernel.spacing + 0.5f)) < 0.01f;
}
