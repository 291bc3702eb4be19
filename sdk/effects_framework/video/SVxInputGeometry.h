#pragma once

#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"

#include <cstdint>

class IVxVideoFrame;

// The geometry of one input frame as an effect's output geometry is worked out from it. Plain value.
struct SVxInputGeometry {
    SVxImagePosition imagePosition = {};
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    // In full coordinates (VxImageRectWithAspect).
    SVxRectF displayRect = {};
};

// Zeros and 1/1 ratios for a null frame.
SVxInputGeometry VxInputGeometryOfFrame(IVxVideoFrame* frame);

// What the caller would have the output be when no input decides. Plain value.
struct SVxDefaultGeometry {
    std::int32_t width = 0;
    std::int32_t height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
};
