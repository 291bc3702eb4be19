#pragma once

#include "CVxLightUnknown.h"

#include <cstdint>

class IVxVideoEffect;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// An intermediate frame of the positioner: the pixel format given (the clip's) with the image
// position, pixel aspect ratio, proxy scale and display rotation of the template frame.
// VxResultFailure, logged as "alloc video frame error!", when the manager cannot allocate it.
VxResult VxNewPositionerFrame(IVxVideoEffectResourceManager* manager, std::int32_t pixelFormat,
    IVxVideoFrame* geometryTemplate, CVxComPtr<IVxVideoFrame>* out);

// The sub-effect attached to the positioner under the name; else the manager's own for the internal
// effects it keeps, else one made through the built-in table and attached, so that it is made once.
// Null when none of these has it.
CVxComPtr<IVxVideoEffect> VxPositionerSubEffect(
    IVxVideoEffect* positioner, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, const char* name);
