#include "CVxBaseClipCallback.h"

namespace {

// Left, top, right, bottom of the whole picture.
void writeWholeRect(float* rect)
{
    if (!rect)
        return;
    rect[0] = -1;
    rect[1] = 1;
    rect[2] = 1;
    rect[3] = -1;
}

} // namespace

std::uint64_t* CVxBaseClipCallback::getReferenceSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    return out;
}

std::int32_t CVxBaseClipCallback::getReferenceFill(float* rgba, float* blurRadius)
{
    if (rgba)
        rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    if (blurRadius)
        *blurRadius = 64.0f;
    return 0;
}

void CVxBaseClipCallback::getImageMotionROI(float* start, float* end)
{
    writeWholeRect(start);
    writeWholeRect(end);
}

void CVxBaseClipCallback::getImageRegion(float* rect)
{
    writeWholeRect(rect);
}

bool CVxBaseClipCallback::getPlacementOffset(float* x, float* y)
{
    if (x)
        *x = 0;
    if (y)
        *y = 0;
    return false;
}

std::int32_t CVxBaseClipCallback::getPlacementBackground(float* rgba)
{
    if (rgba) {
        rgba[0] = rgba[1] = rgba[2] = 0;
        rgba[3] = 1;
    }
    return 0;
}

CVxVariant* CVxBaseClipCallback::getAttribute(CVxVariant* out, const CVxString&)
{
    if (out)
        *out = CVxVariant();
    return out;
}
