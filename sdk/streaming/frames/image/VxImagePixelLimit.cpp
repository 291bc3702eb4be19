#include "VxImagePixelLimit.h"

#include "CVxMessageLogger.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_largestImagePixels { kVxDefaultLargestImagePixels };

} // namespace

void VxSetLargestImagePixels(std::uint64_t pixels)
{
    g_largestImagePixels.store(pixels, std::memory_order_relaxed);
}

std::uint64_t VxLargestImagePixels()
{
    return g_largestImagePixels.load(std::memory_order_relaxed);
}

bool VxCheckDeclaredImageSize(int width, int height, const CVxString& source)
{
    const std::uint64_t pixels = std::uint64_t(width > 0 ? width : 0) * std::uint64_t(height > 0 ? height : 0);
    if (pixels <= VxLargestImagePixels())
        return true;
    CVxMessageLogger().error() << "Image size " << width << "x" << height << " is too large! " << source;
    return false;
}
