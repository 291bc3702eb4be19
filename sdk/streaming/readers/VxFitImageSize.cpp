#include "VxFitImageSize.h"

#include <algorithm>
#include <utility>

SVxVideoSize VxFitImageSize(const SVxVideoSize& requested, const SVxVideoSize& image)
{
    const SVxVideoSize none = { -1, -1 };
    if (requested.width <= 0 || requested.height <= 0 || image.width <= 0 || image.height <= 0)
        return none;
    SVxVideoSize box = requested;
    const bool imageWide = image.width > image.height;
    const bool imageTall = image.width < image.height;
    if ((imageWide && box.width < box.height) || (imageTall && box.width > box.height))
        std::swap(box.width, box.height);
    const double scale = std::max(double(box.width) / image.width, double(box.height) / image.height);
    if (scale >= 1.0)
        return none;
    return { int(image.width * scale + 0.5), int(image.height * scale + 0.5) };
}
