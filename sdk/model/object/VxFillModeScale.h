#pragma once

#include "CVxString.h"
#include "SVxProjTimelineSettings.h"

#include <algorithm>

// The scale of a storyboard scene on the timeline's canvas under a "Fill Mode" menu value, as the
// storyboard effect draws it: "Pan And Scan" (and any unknown text) covers the canvas, "Letter Box"
// fits inside it, "Stretch" takes one scene unit for one pixel of the canvas, whatever its size. The
// caller checks that the sizes and the aspect denominator are not 0.
inline float VxFillModeScale(
    const CVxString& mode, double sceneWidth, double sceneHeight, const SVxProjVideoSettings& video)
{
    const double displayWidth = double(video.width) * video.pixelAspectRatio.num / video.pixelAspectRatio.den;
    const double vertical = double(video.height) / sceneHeight;
    const double horizontal = displayWidth / sceneWidth;
    if (mode == CVxString::fromLatin1("Letter Box"))
        return float(std::min(vertical, horizontal));
    if (mode == CVxString::fromLatin1("Stretch"))
        return 1.0f;
    return float(std::max(vertical, horizontal));
}
