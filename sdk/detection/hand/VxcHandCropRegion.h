#pragma once

#include "VxcImageRects.h"

#include <cstdint>
#include <map>

// Where a tracked hand is cut out of the frame: a sticky crop per hand identity, kept while the hand
// stays well inside it, moved when the hand nears its border, refreshed around the hand otherwise.
struct SVxcHandCropState {
    struct SRegion {
        SVxcRect crop;
        SVxcRect box;
    };

    float expandRatio = 0.075f;
    float shiftRatio = 0.5f;
    float areaFactor = 0.9f;
    std::map<std::int64_t, SRegion> regions;
};

// One region update: the crop, and when it sticks out of the frame the size of the bordered picture
// and where the frame's part goes inside it.
struct VxcHandCropRegion {
    SVxcRect crop;
    std::int32_t borderedWidth = 0;
    std::int32_t borderedHeight = 0;
    std::int32_t borderLeft = 0;
    std::int32_t borderTop = 0;
    bool needsBorder = false;
};

// The crop of handId for its box (inclusive) in a width x height frame, stored in state.
VxcHandCropRegion VxcUpdateHandCropRegion(
    SVxcHandCropState* state, std::int64_t handId, const SVxcRect& box, int width, int height);
