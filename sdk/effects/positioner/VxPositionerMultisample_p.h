#pragma once

#include "CQelGraphicsRenderTarget.h"
#include "CVxPositionerGpuObjects_p.h"

class CQelCommandBuffer;
class IVxVideoFrame;

// Where one mesh pass of the positioner draws: the destination frame's texture, or a multisample
// buffer resolved into it at the end of the pass. Plain value.
struct SVxPositionerPassTarget {
    CVxRefPtr<CQelGraphicsRenderTarget> target;
    // The pass draws with the multisampled pipelines.
    bool multisampled = false;
    // The buffer that must receive the destination's content before the pass, or null.
    CQelRenderBuffer* preload = nullptr;
};

// The target of a pass into the destination; keep starts the pass from the destination's content.
// Multisampling is used when asked for and the device has it; a buffer the pool cannot give draws
// without it. Null target when nothing can be made.
SVxPositionerPassTarget VxPositionerPassTarget(
    CVxPositionerGpuObjects& gpu, IVxVideoFrame* destination, bool multisample, bool keep);

// Records the copy of the destination frame into the multisample buffer; false when the copy's
// pipeline or buffers cannot be had.
bool VxRecordPositionerPreload(
    CVxPositionerGpuObjects& gpu, CQelCommandBuffer& commands, IVxVideoFrame* destination, CQelRenderBuffer* buffer);
