#include "QelTextureFormat.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint8_t kBytesPerPixel[] = { 4, 4, 1, 1, 2, 2, 8, 2, 4, 8, 2, 4, 16, 4, 2, 3, 4, 4, 8, 1 };

} // namespace

std::uint32_t QelTextureFormatBytesPerPixel(std::int32_t format)
{
    if (format < 0 || format >= std::int32_t(std::size(kBytesPerPixel)))
        return 0;
    return kBytesPerPixel[format];
}

bool QelFormatHasDepth(std::int32_t format)
{
    return format >= QelFormatDepth16 && format <= QelFormatDepth32FStencil8;
}

bool QelFormatHasStencil(std::int32_t format)
{
    return format == QelFormatDepth24Stencil8 || format == QelFormatDepth32FStencil8 || format == QelFormatStencil8;
}

SQelSize QelMipLevelSize(std::uint32_t level, SQelSize size)
{
    if (level == 0)
        return size;
    // Shifting by the width of the type or more is undefined; such a level is 1 x 1 anyway.
    const auto halve = [level](std::int32_t side) { return level >= 31 ? 1 : std::max(side >> level, 1); };
    return { halve(size.width), halve(size.height) };
}

std::int32_t QelMipLevelCount(SQelSize size)
{
    std::uint32_t longest = std::uint32_t(std::max({ size.width, size.height, 1 }));
    std::int32_t levels = 1;
    while (longest >>= 1)
        ++levels;
    return levels;
}
