#pragma once

#include "SVxStoryboardFilterRenderInfo.h"

// How much narrower the output rectangle is than the input rectangle: input width over output
// width, 1 when they are equally wide and also when the output has no width.
inline double VxStoryboardWidthRatio(const SVxStoryboardFilterRenderInfo& info)
{
    const double outputWidth = double(info.outputRect.right) - double(info.outputRect.left);
    if (outputWidth == 0)
        return 1;
    return (double(info.inputRect.right) - double(info.inputRect.left)) / outputWidth;
}
