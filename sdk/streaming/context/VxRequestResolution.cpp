#include "VxRequestResolution.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kMinimumLiveWindowSide = 256;

double displayAspect(const SVxVideoResolution& resolution)
{
    const double pixelAspect = double(resolution.pixelAspectRatio.num) / resolution.pixelAspectRatio.den;
    return resolution.width * pixelAspect / resolution.height;
}

SVxRational reduced(int num, int den)
{
    SVxRational ratio { num, den };
    VxReduceRational(&ratio);
    return ratio;
}

int roundUpTo(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

bool isOneOf(int value, std::initializer_list<int> sizes)
{
    return std::find(sizes.begin(), sizes.end(), value) != sizes.end();
}

} // namespace

SVxVideoResolution VxLiveWindowOutputResolution(const SVxVideoResolution& timeline, const SVxVideoSize& window)
{
    const double aspect = displayAspect(timeline);
    int width = 0;
    if (aspect >= double(window.width) / window.height) {
        width = std::max(window.width, kMinimumLiveWindowSide) / 16 * 16;
    } else {
        width = int(std::max(window.height, kMinimumLiveWindowSide) * aspect) / 16 * 16;
        width = std::max(width, 16);
    }
    width = std::min(width, timeline.width);
    int height = int(width / aspect + 0.5) & ~1;
    height = std::min(std::max(height, 2), timeline.height);

    SVxVideoResolution output = timeline;
    if (double(timeline.width - width) / timeline.width >= 0.1) {
        output.width = width;
        output.height = height;
    }
    output.pixelAspectRatio = { 1, 1 };
    output.proxyScale = aspect >= double(output.width) / output.height ? reduced(output.width, timeline.width)
                                                                       : reduced(output.height, timeline.height);
    return output;
}

int VxCompileGradeHeight(int grade, std::uint32_t customHeight, int timelineHeight)
{
    switch (grade) {
    case 1:
        return 480;
    case 2:
        return 720;
    case 3:
        return 1080;
    case 4:
        return 2160;
    case 256:
        return customHeight ? int(customHeight) : timelineHeight;
    default:
        return 360;
    }
}

SVxVideoSize VxCompileVideoSize(int height, const SVxVideoResolution& timeline, bool align16)
{
    const SVxRational& pixelAspect = timeline.pixelAspectRatio;
    int width = 0;
    if (pixelAspect.num == pixelAspect.den) {
        width = int((std::int64_t(height) * timeline.width + timeline.height / 2) / timeline.height);
    } else {
        width = int(double(pixelAspect.num) / pixelAspect.den * timeline.width / timeline.height * height + 0.5);
    }
    const int alignment = align16 ? 16 : 2;
    if (!isOneOf(width, { 540, 640, 720, 960, 1080, 1280, 1920, 2160, 3840 }))
        width = roundUpTo(width, alignment);
    if (!isOneOf(height, { 360, 480, 540, 640, 720, 960, 1080, 1920, 2160 }))
        height = roundUpTo(height, alignment);
    return { width, height };
}

SVxVideoResolution VxCompileOutputResolution(
    const SVxVideoSize& size, const SVxVideoResolution& timeline, bool allowUpscale)
{
    if ((size.width > timeline.width || size.height > timeline.height) && !allowUpscale)
        return timeline;
    SVxVideoResolution output = timeline;
    output.width = size.width;
    output.height = size.height;
    output.pixelAspectRatio = { 1, 1 };
    const SVxRational& pixelAspect = timeline.pixelAspectRatio;
    output.proxyScale = displayAspect(timeline) >= double(size.width) / size.height
        ? reduced(size.height, timeline.height)
        : reduced(size.width * pixelAspect.den, timeline.width * pixelAspect.num);
    return output;
}
