#include "VxIconSizes_p.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSmallestIconSize = 64;
constexpr int kLargestIconSize = 512;
constexpr int kDefaultReaderLimit = 64;
constexpr int kLargestReaderLimit = 127;

int roundedUpToEven(int n)
{
    return n % 2 == 0 ? n : n + 1;
}

// The longer side for the shorter one: even, at least 1.
int longerSide(int iconSize, int longer, int shorter)
{
    return roundedUpToEven(std::max(1, int(double(iconSize) * longer / shorter + 0.5)));
}

} // namespace

int VxIconEngineSize(int size)
{
    // Clamped first, so that rounding cannot overflow; 512 is even.
    return roundedUpToEven(std::clamp(size, kSmallestIconSize, kLargestIconSize));
}

int VxIconReaderLimit(const char* environmentValue)
{
    if (!environmentValue)
        return kDefaultReaderLimit;
    // atoi's reading, without its undefined result for numbers out of range.
    const long limit = std::strtol(environmentValue, nullptr, 10);
    return limit >= 1 && limit <= kLargestReaderLimit ? int(limit) : kDefaultReaderLimit;
}

QSize VxVideoThumbnailSize(int width, int height, int iconSize)
{
    if (width >= height)
        return QSize(longerSide(iconSize, width, height), iconSize);
    return QSize(iconSize, longerSide(iconSize, height, width));
}
