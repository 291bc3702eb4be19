#pragma once

#include "CVxRectF.h"
#include "CVxRefCountedObjBase.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "SVxRect.h"

class CVxStoryboardTextDesc;

// The placement of a text track's layout in the storyboard scene: over the track's frame for a
// frame caption (scaled by renderScale too), else against its anchor with its alignments. The
// scale is the track's font size over layoutFontSize, the size the text was laid out at.
CVxRefPtr<CVxZelvanTextLayoutPositioner> CreateTextTrackPositioner(
    const CVxStoryboardTextDesc& track, float layoutFontSize, const CVxRectF& layoutTextRect, float renderScale);

// A layout rectangle (y down) in scene units (y up) through the positioner.
SVxRectF MapRectThroughPositioner(const CVxZelvanTextLayoutPositioner& positioner, const CVxRectF& rect);
