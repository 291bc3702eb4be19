#pragma once

#include "SVxProjTimelineSettings.h"
#include "SVxVideoResolution.h"
#include "VxRatioClass.h"

#include <algorithm>
#include <cstdint>

// The capture resolution as the canvas the model's captions and stickers lay themselves out on:
// the proxy scale goes where a timeline keeps its second ratio, the bit depth stays out.
inline SVxProjVideoSettings VxCaptureCanvas(const SVxVideoResolution& resolution)
{
    SVxProjVideoSettings canvas;
    canvas.width = std::uint32_t(std::max(0, resolution.width));
    canvas.height = std::uint32_t(std::max(0, resolution.height));
    canvas.pixelAspectRatio = resolution.pixelAspectRatio;
    canvas.secondRatio = resolution.proxyScale;
    return canvas;
}

// Whether two capture resolutions differ in any of their six sizes and ratios.
inline bool VxCaptureShapeChanged(const SVxVideoResolution& a, const SVxVideoResolution& b)
{
    return a.width != b.width || a.height != b.height || a.pixelAspectRatio.num != b.pixelAspectRatio.num
        || a.pixelAspectRatio.den != b.pixelAspectRatio.den || a.proxyScale.num != b.proxyScale.num
        || a.proxyScale.den != b.proxyScale.den;
}

// The aspect-ratio class of the capture as displayed; 16:9 while its size is not known.
inline int VxCaptureAspectRatioCode(const SVxVideoResolution& resolution)
{
    if (resolution.width <= 0 || resolution.height <= 0 || resolution.pixelAspectRatio.num <= 0
        || resolution.pixelAspectRatio.den <= 0)
        return VxAspectRatio16v9;
    const float displayWidth
        = float(resolution.width) * float(resolution.pixelAspectRatio.num) / float(resolution.pixelAspectRatio.den);
    return VxAspectRatioCode(displayWidth / float(resolution.height));
}
