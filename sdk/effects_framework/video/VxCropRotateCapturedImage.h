#pragma once

#include "IVxVideoFrame.h"
#include "SVxImagePlanes.h"

class IVxVideoFrameAllocator;

// A new host frame (one reference in *out, null first) holding the centred window of the aspect
// cut from a captured image, turned by the rotation's quarter turns (clockwise), mirrored and
// flipped as asked. Takes YUV420P, NV12, NV21, RGBA, BGRA and YUV420P10LE (the last only unturned
// and unmirrored); anything else, or a failed allocation or copy, leaves *out null.
void VxCropRotateCapturedImage(const SVxImagePlanes& image, int pixelFormat, int width, int height, int rotation,
    bool mirror, bool flip, const SVxRational& aspect, IVxVideoFrameAllocator* allocator, IVxVideoFrame** out);
