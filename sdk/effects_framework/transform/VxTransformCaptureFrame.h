#pragma once

#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// How VxTransformCaptureFrame draws a picture: about the picture's centre, which sits at the
// output's centre moved by the translation (output pixels, y up). Plain value.
struct SVxCaptureFrameTransform {
    float translateX = 0.0f;
    float translateY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Degrees, counter-clockwise.
    float rotation = 0.0f;
    float opacity = 1.0f;
    bool flipHorizontal = false;
    bool flipVertical = false;
};

// Draws a GPU frame through the transform into a new frame of the allocator with the output's
// size, pixel aspect ratio and proxy scale and the source's pixel format and display rotation (a
// turned frame is drawn in its stored orientation, the output given in that orientation too), over
// transparent black,
// by the manager's "gpu_transform2d". out gets the frame with one reference, or null on failure.
// Runs on the thread that owns the manager and its GPU context.
void VxTransformCaptureFrame(IVxVideoFrame* source, const SVxVideoResolution& output,
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator,
    const SVxCaptureFrameTransform& transform, IVxVideoFrame** out);
