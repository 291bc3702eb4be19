/*
 * Turns the blur radius into an odd tap count: radius 7 gives parameter 9, then 11 taps 1.4 pixels
 * apart.
 */
#include "VxSurfaceBlurTaps_p.h"

#include <cmath>

int VxSurfaceBlurTapParam(float radius)
{
    return 3 - 2 * int(std::trunc(-0.5f * radius));
}

int VxSurfaceBlurTapCount(int tapParam)
{
    return tapParam + 2 - 2 * ((tapParam / 2) % 2);
}

bool VxSurfaceBlurTapsOnWholePixels(float radius, int taps)
{
    const float half = float(taps / 2);
    return std::fabs(std::floor(radius / half + 0.5f) * half - radius) < 0.01f;
}
