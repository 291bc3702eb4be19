/*
 * Geometry arithmetic without any drawing: one function decides whether a frame has to be redrawn
 * for a target and whether to fill it, the other computes a crop size for an aspect ratio. Both
 * treat rotations 1 and 3 as quarter turns that exchange width and height.
 */
#include "VxFrameFitting.h"

#include <algorithm>
#include <cmath>

namespace {

// Display aspects closer than this count as the same picture shape.
constexpr double kAmbiguousAspect = 0.05;

bool quarterTurned(int rotation)
{
    return rotation == 1 || rotation == 3;
}

// Cross-multiplying compares without rounding, so 2/2 equals 1/1, and 64 bits hold the products.
bool sameRatio(const SVxRational& a, const SVxRational& b)
{
    return std::int64_t(a.num) * b.den == std::int64_t(b.num) * a.den;
}

// 1440x1080 with 4:3 pixels displays at 1440 * 1.333 / 1080 = 1.78, and after a quarter turn at
// 0.5625. A zero height or denominator gives 0 instead of a division by zero.
double displayAspect(std::uint32_t width, std::uint32_t height, const SVxRational& pixelAspectRatio, int rotation)
{
    if (height == 0 || pixelAspectRatio.den == 0)
        return 0.0;
    const double aspect = double(width) * (double(pixelAspectRatio.num) / pixelAspectRatio.den) / height;
    return quarterTurned(rotation) && aspect > 0.0 ? 1.0 / aspect : aspect;
}

// Rounded to the nearest integer, then up to an even one.
std::uint32_t evenRound(double value)
{
    // Negative values are raised to 0 before the unsigned conversion. 607.2 rounds to 607 and then
    // goes up to 608.
    const auto rounded = std::uint32_t(std::lround(std::max(value, 0.0)));
    return rounded % 2 ? rounded + 1 : rounded;
}

} // namespace

bool VxFrameNeedsFit(IVxVideoFrame* frame, const SVxTargetGeometry& target, bool disableAmbiguousCrop, bool* fill)
{
    if (fill)
        *fill = false;
    SVxImagePosition position {};
    SVxRational aspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&aspectRatio);
    frame->GetProxyScale(&proxyScale);
    const int rotation = frame->GetDisplayRotation();
    // A rotated frame needs fitting even if its size matches, because the target has no rotation
    // to carry it.
    if (position.width == target.width && position.height == target.height
        && sameRatio(aspectRatio, target.pixelAspectRatio) && sameRatio(proxyScale, target.proxyScale) && rotation == 0)
        return false;
    const double source = displayAspect(position.width, position.height, aspectRatio, rotation);
    const double wanted = displayAspect(target.width, target.height, target.pixelAspectRatio, 0);
    // The difference is absolute. 1920x1080 (1.778) into 854x480 (1.779) fills; into 1024x600
    // (1.707) it differs by 0.071 and is fitted inside.
    if (fill)
        *fill = !disableAmbiguousCrop && std::fabs(source - wanted) <= kAmbiguousAspect;
    return true;
}

SVxFrameFormat VxFitSizeToAspect(std::uint32_t width, std::uint32_t height, int rotation, const SVxRational& aspect)
{
    // Swapping first means that the aspect describes the picture as seen after the turn, and so
    // does the returned size.
    if (quarterTurned(rotation))
        std::swap(width, height);
    SVxFrameFormat format;
    format.width = width;
    format.height = height;
    if (aspect.num <= 0 || aspect.den <= 0 || height == 0)
        return format;
    const float ratio = float(aspect.num) / float(aspect.den);
    // Only the side that is too long shrinks. 1920x1080 at 4:5 is too wide, so the width becomes
    // 1080 * 0.8 = 864 and the height stays. The min keeps rounding up from exceeding the input.
    if (float(width) / float(height) >= ratio)
        format.width = std::min(width, evenRound(double(float(height) * ratio)));
    else
        format.height = std::min(height, evenRound(double(float(width) / ratio)));
    return format;
}
