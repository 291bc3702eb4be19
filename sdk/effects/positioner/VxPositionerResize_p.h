#pragma once

#include "CVxLightUnknown.h"
#include "VxPositionerGeometry_p.h"
#include "VxResult.h"

class IVxVideoEffect;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// The input resized through "gpu_resizer" by the fill into a new frame of the output's geometry,
// from the manager's frame allocator, over transparent black. VxResultFailure, logged, when the
// frame cannot be had or the resizer is missing or fails.
VxResult VxResizeToOutputGeometry(IVxVideoEffectResourceManager* manager, IVxVideoEffect* resizer, IVxVideoFrame* input,
    IVxVideoFrame* output, const SVxPositionerFill& fill, CVxComPtr<IVxVideoFrame>* resized);
