#pragma once

#include "CVxBaseVideoFrame.h"

// The fixed shape of a frame whose pixels are a GPU texture.
inline SVxVideoFrameShape VxGpuFrameShape(
    int pixelFormat, const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio)
{
    SVxVideoFrameShape shape;
    shape.pixelFormat = pixelFormat;
    shape.memoryLocation = VxMemoryLocationGpu;
    shape.imagePosition = imagePosition;
    shape.pixelAspectRatio = pixelAspectRatio;
    return shape;
}

// The host-planes answer of a GPU frame: an all-zero record.
inline VxResult VxNoHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxImagePlanes();
    return VxResultSuccess;
}
