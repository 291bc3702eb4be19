#pragma once

#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

class CVxSourceVideoFrameDesc;
class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// Places an upright copy of a GPU frame into geometry as desc says: fit (zooming in or out with
// the clip's progress), fill when the aspects nearly match, or a moving region; over the
// background colour or, where the frame leaves the output uncovered, a blurred copy of itself.
// out gets a frame with one reference: the placed frame, the upright frame when the transform
// effect is missing or no output frame could be made, or null for a host frame or when the
// blurred background fails. Runs on the thread that owns manager and its GPU context.
void VxPlaceClipFrame(IVxVideoFrame* frame, const SVxVideoResolution& geometry, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, CVxSourceVideoFrameDesc* desc, IVxVideoFrame** out, bool quality);
