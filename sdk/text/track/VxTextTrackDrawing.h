#pragma once

#include "CQelCommandBuffer.h"
#include "IVxTextTrackDrawingHost.h"
#include "SVxStoryboardRenderParams.h"
#include "SVxTextTrackState.h"

class CVxTextTrackDrawResources;

// A prepared text track onto the target, in the command buffer's pass on it: the background (its
// frame, or the glyph images and then the panel over them), the shadow and the body, each from its
// frame when the preparation made one and drawn directly otherwise, shadow and body in one draw
// when neither has a frame. The track's frames are released afterwards. Nothing for a track whose
// text has no text context. On the storyboard effect's rendering thread.
void DrawTextTrack(IVxTextTrackDrawingHost& host, CVxTextTrackDrawResources& resources,
    const SVxStoryboardRenderParams& renderParams, SVxTextTrackState& track, CQelCommandBuffer* commands);
