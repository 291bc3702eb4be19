#pragma once

#include "SVxVideoResolution.h"
#include "VxVideoSize.h"

#include <cstdint>

// The output resolutions the streaming context asks its engine for. Pure arithmetic.

// Playback or seek into a live window of that size in device pixels (both sides above 0): no
// larger than the timeline, at least 256 pixels on the window side that limits the picture, the
// width a multiple of 16 and the height even; a reduction of less than 10% keeps the timeline's
// size. Pixel aspect 1:1, the timeline's bit depth, and as proxy scale the reduced ratio of the
// limiting side to the timeline's.
SVxVideoResolution VxLiveWindowOutputResolution(const SVxVideoResolution& timeline, const SVxVideoSize& window);

// The output height of a compile's resolution grade: 1 480, 2 720, 3 1080, 4 2160, 256 the custom
// height (the timeline's when that is 0), any other grade 360.
int VxCompileGradeHeight(int grade, std::uint32_t customHeight, int timelineHeight);

// The compile size of that height with the timeline's display aspect; each side is rounded up to a
// multiple of 16 (of 2 without align16), unless it is one of the common sizes.
SVxVideoSize VxCompileVideoSize(int height, const SVxVideoResolution& timeline, bool align16);

// The compile's output resolution for that size: the timeline's own when the size is larger on
// either side and upscaling is not allowed; otherwise the size with pixel aspect 1:1, the
// timeline's bit depth and the reduced ratio to the timeline as proxy scale.
SVxVideoResolution VxCompileOutputResolution(
    const SVxVideoSize& size, const SVxVideoResolution& timeline, bool allowUpscale);
