#pragma once

#include <cstdint>

class CVxEngineTimeline;

// Whether the positioner of clip sourceIndex among the video clips the timeline shows at stream
// time t draws the clip otherwise than a plain fit into the canvas: with a transform, an opacity,
// a background, a crop, tiling, an animation or a mask. False without a positioner. Read through
// the clip's callback on the calling engine thread.
bool VxPositionerChangesFit(const CVxEngineTimeline& timeline, std::int32_t sourceIndex, std::int64_t t);
