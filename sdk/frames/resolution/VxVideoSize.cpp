/*
 * Computes picture sizes for proxies, full-HD enlargement and fitting into a box. Proxy sides use
 * 64-bit integers and are handled one by one, so rounding may shift the shape slightly. The other
 * functions pick one factor for both sides and round at the end through scaled. They check for
 * sides of 0 or below first, since the factors divide by the size.
 */
#include "VxVideoSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// A padded side below floor becomes minimum. Padded sides are multiples of 4, so one that reaches
// floor is already at least minimum.
struct SProxySideRule {
    int floor;
    int minimum;
};

constexpr SProxySideRule kProxyWidth = { 125, 128 };
constexpr SProxySideRule kProxyHeight = { 69, 72 };

constexpr std::int64_t kFullHdPixels = 1920 * 1080;
constexpr SVxVideoSize kLandscapeFullHd = { 1920, 1080 };
constexpr SVxVideoSize kPortraitFullHd = { 1080, 1920 };

// Scaled sides cannot be negative, so this cannot be mistaken for a real result.
constexpr SVxVideoSize kNoFit = { -1, -1 };

// scale.den must be above 0, which VxApplyProxyScale checks.
std::int64_t proxySide(int side, const SVxRational& scale, const SProxySideRule& rule)
{
    // Adding half the denominator rounds to the nearest pixel. At 1/4 a height of 1080 gives 270,
    // which is padded to 272 below.
    const std::int64_t scaled = (std::int64_t(scale.num) * side + scale.den / 2) / scale.den;
    // An unchanged side skips the padding, so an odd size at scale 1/1 stays odd and a side of 0
    // stays 0.
    if (scaled == side)
        return side;
    const std::int64_t padded = (scaled + 3) & ~std::int64_t(3);
    // A width of 240 at 1/2 gives 120, which is below 125 and becomes 128.
    return padded < rule.floor ? rule.minimum : padded;
}

bool isPortrait(const SVxVideoSize& size)
{
    // A square counts as landscape.
    return size.width < size.height;
}

SVxVideoSize scaled(const SVxVideoSize& size, double factor)
{
    return { int(std::floor(size.width * factor + 0.5)), int(std::floor(size.height * factor + 0.5)) };
}

// The factor that makes the size touch the box from inside.
double fitFactor(const SVxVideoSize& box, const SVxVideoSize& size)
{
    return std::min(double(box.width) / size.width, double(box.height) / size.height);
}

// The factor that makes the size just cover the box.
double coverFactor(const SVxVideoSize& box, const SVxVideoSize& size)
{
    return std::max(double(box.width) / size.width, double(box.height) / size.height);
}

// The size shrunk by factorOf(the limit turned to the size's orientation); kNoFit when that would
// not shrink it or a side of either is 0 or below.
SVxVideoSize shrinkToTurnedLimit(const SVxVideoSize& limit, const SVxVideoSize& size,
    double (*factorOf)(const SVxVideoSize& box, const SVxVideoSize& size))
{
    if (limit.width <= 0 || limit.height <= 0 || size.width <= 0 || size.height <= 0)
        return kNoFit;
    const int longSide = std::max(limit.width, limit.height);
    const int shortSide = std::min(limit.width, limit.height);
    const SVxVideoSize box
        = isPortrait(size) ? SVxVideoSize { shortSide, longSide } : SVxVideoSize { longSide, shortSide };
    // For 4000 x 3000 and a limit of 1920 x 1080, fitFactor gives 0.36 and so 1440 x 1080, while
    // coverFactor gives 0.48 and so 1920 x 1440.
    const double factor = factorOf(box, size);
    return factor < 1.0 ? scaled(size, factor) : kNoFit;
}

} // namespace

SVxVideoResolution VxApplyProxyScale(const SVxVideoResolution& resolution, const SVxRational& proxyScale)
{
    if (proxyScale.num <= 0 || proxyScale.den <= 0)
        return resolution;
    const std::int64_t width = proxySide(resolution.width, proxyScale, kProxyWidth);
    const std::int64_t height = proxySide(resolution.height, proxyScale, kProxyHeight);
    // One side that is too large rejects the whole change, so size and recorded scale stay
    // consistent.
    if (width > INT_MAX || height > INT_MAX)
        return resolution;
    SVxVideoResolution result = resolution;
    result.width = int(width);
    result.height = int(height);
    result.proxyScale = proxyScale;
    return result;
}

SVxVideoSize VxScaleUpToFullHd(int width, int height)
{
    const SVxVideoSize size = { width, height };
    // The product is taken in 64 bits because two large int sides would overflow an int.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height >= kFullHdPixels)
        return size;
    return scaled(size, fitFactor(isPortrait(size) ? kPortraitFullHd : kLandscapeFullHd, size));
}

SVxVideoSize VxFitSizeWithin(const SVxVideoSize& limit, const SVxVideoSize& size)
{
    return shrinkToTurnedLimit(limit, size, fitFactor);
}

SVxVideoSize VxCoverSizeWithin(const SVxVideoSize& limit, const SVxVideoSize& size)
{
    return shrinkToTurnedLimit(limit, size, coverFactor);
}

SVxVideoSize VxFitSizeInside(const SVxVideoSize& size, const SVxVideoSize& box)
{
    if (box.width <= 0 || box.height <= 0 || size.width <= 0 || size.height <= 0)
        return { 0, 0 };
    // The box is used as given, not turned to the size's orientation, and the factor may be above
    // 1.
    return scaled(size, fitFactor(box, size));
}
