#pragma once

#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "SVxPathViewport.h"

// The pixels of the viewport that anything inside the path-space box [minimum, maximum] can reach
// once mapped through mvp, with a pixel's margin against rounding, so that every pass of a draw can
// be limited to them. topClipY is the clip-space y of the target's top row (+1 or -1, by back end).
// False, leaving area alone, when a corner of the box maps behind the eye or to no finite point:
// the box's image is then unbounded and the whole viewport may be reached.
bool VxPathDeviceArea(const CVxPointF& minimum, const CVxPointF& maximum, const CVxMatrix4x4& mvp,
    const SVxPathViewport& viewport, float topClipY, SVxPathViewport* area);
