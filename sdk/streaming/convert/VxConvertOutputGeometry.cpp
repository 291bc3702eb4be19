/*
 * Works out the output size of a conversion and the source rectangle that fills it. VxConvertCrop
 * takes the snapped size, whose aspect can differ slightly from the source's, and trims the source
 * to match instead of stretching it.
 */
#include "VxConvertOutputGeometry_p.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kCommonWidths[] = { 540, 640, 720, 960, 1080, 1280, 1920, 2160, 3840 };
constexpr int kCommonHeights[] = { 360, 480, 540, 640, 720, 960, 1080, 1920, 2160 };

// 1080 is listed and stays, though it is no multiple of 16; 853 is not and becomes 864.
template <std::size_t N> int snap(int size, const int (&common)[N])
{
    if (std::find(std::begin(common), std::end(common), size) != std::end(common))
        return size;
    return (size + 15) / 16 * 16;
}

int evenDown(int value)
{
    return value & ~1;
}

} // namespace

SVxConvertSize VxConvertOutputSize(int sourceWidth, int sourceHeight, int customHeight)
{
    SVxConvertSize size { sourceWidth, sourceHeight };
    if (customHeight > 1 && customHeight < size.height) {
        // Adding half the divisor rounds to nearest: 1920x1080 at a custom height of 480 gives
        // 853, then 864x480 after snapping.
        size.width = int((std::int64_t(customHeight) * size.width + size.height / 2) / size.height);
        size.height = customHeight;
    }
    size.width = snap(size.width, kCommonWidths);
    size.height = snap(size.height, kCommonHeights);
    return size;
}

SVxConvertCrop VxConvertCrop(int sourceWidth, int sourceHeight, const SVxConvertSize& output)
{
    const SVxConvertCrop whole { 0, 0, sourceWidth, sourceHeight };
    if (output.width <= 0 || output.height <= 0)
        return whole;
    SVxConvertCrop crop;
    // Compared and scaled in integers, so that equal aspects never differ by a rounding.
    const bool wider = std::int64_t(sourceWidth) * output.height >= std::int64_t(output.width) * sourceHeight;
    // For 1920x1080 into 1080x1080 the width is 1080 and the offset 420, rounded down to 416.
    // Rounding down keeps the rectangle inside the source.
    if (wider) {
        const int width = int(std::int64_t(sourceHeight) * output.width / output.height);
        crop = { (sourceWidth - width) / 2 / 16 * 16, 0, evenDown(width), evenDown(sourceHeight) };
    } else {
        // For 1920x1080 into 864x480 the height is 1066 and the offset 7, made 6.
        const int height = int(std::int64_t(sourceWidth) * output.height / output.width);
        crop = { 0, evenDown((sourceHeight - height) / 2), evenDown(sourceWidth), evenDown(height) };
    }
    if (crop.width < 2 || crop.height < 2)
        return whole;
    return crop;
}
