#pragma once

#include "CVxLightUnknown.h"
#include "IVxCaptureHardware.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"

// A host frame holding a copy of a camera's picture, in the SDK pixel format of its layout, with
// the colour description webcams use (BT.601, video range) and the picture's time; null when the
// frame cannot be had or the picture is smaller than its format says.
CVxComPtr<IVxVideoFrame> VxCameraFrameToHostFrame(const SVxCameraFrame& picture, IVxVideoFrameAllocator* allocator);
