#pragma once

#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxStoryboardCaptionTiming.h"

class CVxExpressionVarCtx;

// The 2D transform the storyboard gives the first text track of a caption description: the
// description is read and evaluated at its poster time for the caption's timing, and the tracks are
// walked depth first, groups' transforms included. The identity without a "storyboard" element, a
// readable description or a shown text track. Any thread; vars (may be null) is used by this call
// alone while it runs.
CVxTransform getTextTrackTransform(
    const CVxString& description, const SVxStoryboardCaptionTiming& timing, CVxExpressionVarCtx* vars);
