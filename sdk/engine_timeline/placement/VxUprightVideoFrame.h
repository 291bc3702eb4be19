#pragma once

#include "IVxVideoFrame.h"

class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;

// out gets a frame with one reference: frame itself when it carries no display rotation, else an
// upright copy rendered by the resizer of the calling thread's resource manager; null when that
// fails. quality asks for the downscale-quality render when the copy is a third of the area or
// less. Runs on the thread that owns manager and its GPU context.
void VxUprightVideoFrame(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, bool quality);

// The render flags for drawing a frame of inputArea pixels into outputArea: base, with the
// downscale-quality bit (2) when quality is set and the output has at most a third of the area.
int VxShrinkRenderFlags(int base, bool quality, double inputArea, double outputArea);
