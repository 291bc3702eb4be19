#pragma once

#include "IVxVideoFrame.h"

#include <cstdint>

// The frame geometry clip frames are fitted into.
struct SVxTargetGeometry {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    // 1 asks for an RGBA16F result.
    std::int32_t halfFloat = 0;
};

// The geometry of a new frame: size, aspect ratio, proxy scale and display rotation.
struct SVxFrameFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    int displayRotation = 0;
};

// False when the frame already has the target's size, pixel aspect ratio and proxy scale and no
// display rotation. Otherwise true, with fill (when given) telling whether the display aspect
// ratios are so close that filling the target, cropping the difference, beats fitting inside it;
// disableAmbiguousCrop rules that out.
bool VxFrameNeedsFit(IVxVideoFrame* frame, const SVxTargetGeometry& target, bool disableAmbiguousCrop, bool* fill);

// The largest window of the aspect with even sides inside the size, turned by the rotation's
// quarter turns; square pixels, no rotation. A non-positive aspect keeps the size.
SVxFrameFormat VxFitSizeToAspect(std::uint32_t width, std::uint32_t height, int rotation, const SVxRational& aspect);
