/*
 * Derives both sizes from the smallest power of two, from 16 up, that covers the longer side.
 */
#include "VxDefinitionSizes_p.h"

#include <algorithm>

SVxDefinitionSizes VxDefinitionSizes(std::uint32_t width, std::uint32_t height)
{
    // 64 bits keep the doubling from wrapping to 0 for sides above 2^31, which would never end.
    std::uint64_t side = 16;
    while (side < std::max(width, height))
        side *= 2;
    const std::uint32_t cell = std::uint32_t(std::max<std::uint64_t>(side / 2, 16) / 16);
    SVxDefinitionSizes sizes;
    if (width > height) {
        sizes.smallWidth = 16;
        sizes.smallHeight = std::max(height / cell, 1u);
    } else {
        sizes.smallWidth = std::max(width / cell, 1u);
        sizes.smallHeight = 16;
    }
    sizes.largeWidth = cell * sizes.smallWidth;
    sizes.largeHeight = cell * sizes.smallHeight;
    return sizes;
}
