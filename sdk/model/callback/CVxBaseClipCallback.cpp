#include "CVxBaseClipCallback.h"

#include "IVxProjContextResources.h"

#include <algorithm>

namespace {

// The whole frame in normalised coordinates: left, top, right, bottom.
void wholeFrame(float* rect)
{
    const float region[4] = { -1.0f, 1.0f, 1.0f, -1.0f };
    std::copy(region, region + 4, rect);
}

} // namespace

bool CVxBaseClipCallback::getAVFileInfo(SVxAVFileInfo* out)
{
    return out && m_resources && m_resources->getEngineFileInfo(m_path, out);
}

std::uint64_t* CVxBaseClipCallback::getReferenceSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    return out;
}

std::int32_t CVxBaseClipCallback::getReferenceFill(float* rgba, float* blurRadius)
{
    if (rgba)
        std::fill(rgba, rgba + 4, 0.0f);
    if (blurRadius)
        *blurRadius = 64.0f;
    return 0;
}

void CVxBaseClipCallback::getImageMotionROI(float* start, float* end)
{
    if (start)
        wholeFrame(start);
    if (end)
        wholeFrame(end);
}

void CVxBaseClipCallback::getImageRegion(float* rect)
{
    if (rect)
        wholeFrame(rect);
}

bool CVxBaseClipCallback::getPlacementOffset(float* x, float* y)
{
    if (x)
        *x = 0.0f;
    if (y)
        *y = 0.0f;
    return false;
}

std::int32_t CVxBaseClipCallback::getPlacementBackground(float* rgba)
{
    if (rgba) {
        const float black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
        std::copy(black, black + 4, rgba);
    }
    return 0;
}

CVxVariant* CVxBaseClipCallback::getAttribute(CVxVariant* out, const CVxString&)
{
    if (out)
        *out = CVxVariant();
    return out;
}
