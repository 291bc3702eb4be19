#pragma once

#include "IVxVideoCaptureDeviceFactory.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

// A factory of capture devices for the machine's cameras (Video4Linux), each with the default
// microphone (ALSA) as its sound; made on the thread whose resource manager and GPU allocator it
// is given, where its devices then run. One reference in *out; VxResultNullPointer when an
// argument is null. Without a camera the factory has no device and CreateDevice answers
// VxResultCaptureDeviceCannotOpen.
VxResult VxCreateSystemCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out);
