#pragma once

#include "SVxStoryboardFilterRenderInfo.h"

#include <algorithm>

// How far the output rectangle's centre lies from the input rectangle's, and the half of the
// input's shorter side: what the mask filters move and scale their geometry by. Plain value.
struct SVxStoryboardMaskOffsets {
    explicit SVxStoryboardMaskOffsets(const SVxStoryboardFilterRenderInfo& info)
        : dx((info.outputRect.left + info.outputRect.right) / 2 - (info.inputRect.left + info.inputRect.right) / 2)
        , dy((info.outputRect.top + info.outputRect.bottom) / 2 - (info.inputRect.top + info.inputRect.bottom) / 2)
        , halfShorterSide(std::min(
              (info.inputRect.right - info.inputRect.left) / 2, (info.inputRect.top - info.inputRect.bottom) / 2))
    {
    }

    float dx;
    float dy;
    float halfShorterSide;
};
