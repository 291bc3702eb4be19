/*
 * Tells whether a frame lies in GPU memory, from its memory location alone.
 */
#pragma once

#include "IVxVideoFrame.h"

inline bool VxFrameOnGpu(IVxVideoFrame* frame)
{
    return frame->GetMemoryLocation() == VxMemoryLocationGpu;
}
