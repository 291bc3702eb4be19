#pragma once

#include "CVxString.h"

// The storyboard text that draws one picture, named relative to its resource folder, at width x
// height moved by (transX, transY) from the centre of a scene of sceneWidth x sceneHeight. The
// timeline's watermark and the compile watermark of the streaming context both use it. The name
// is escaped, so quotes, '<' or '%' in it stay text.
CVxString VxWatermarkDescription(
    int sceneWidth, int sceneHeight, const CVxString& source, int width, int height, float transX, float transY);
