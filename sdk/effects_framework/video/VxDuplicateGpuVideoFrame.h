#pragma once

#include "CVxLightUnknown.h"
#include "IVxVideoFrame.h"

class IVxVideoEffectResourceManager;

// A new GPU frame from the manager's GPU frame allocator with the source's format and geometry,
// holding a copy of its picture (mirrored and flipped when asked) and its transfer characteristic;
// null without an allocator or when allocation fails. Runs with the manager's context current.
CVxComPtr<IVxVideoFrame> DuplicateGpuVideoFrame(IVxVideoFrame* source, IVxVideoEffectResourceManager* manager);
CVxComPtr<IVxVideoFrame> DuplicateGpuVideoFrameWithFlip(
    IVxVideoFrame* source, IVxVideoEffectResourceManager* manager, bool mirror, bool flip);
