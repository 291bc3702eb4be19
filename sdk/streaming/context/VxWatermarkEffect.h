#pragma once

#include "CVxAppFxInstance.h"
#include "CVxString.h"

class CVxStreamingContextResources;

// A picture laid over a whole output: its file and where it goes.
struct SVxWatermarkSettings {
    CVxString path;
    // The picture's size in the output; below 1 one side follows the other by the picture's
    // aspect ratio, both below 1 keep the picture's own size.
    int width = 0;
    int height = 0;
    float opacity = 1.0f;
    // 0 bottom right, 1 bottom left, 2 top left, 3 top right of the output.
    int corner = 0;
    int marginX = 0;
    int marginY = 0;
};

// A "Storyboard" instance that draws the watermark over an output of outputWidth x outputHeight;
// null when the picture cannot be measured (a ".caf" animation by its header, any other file by
// the context's media probe as a still image) or the instance cannot be made. GUI thread.
CVxRefPtr<CVxAppFxInstance> buildWatermarkEffect(
    CVxStreamingContextResources* resources, int outputWidth, int outputHeight, const SVxWatermarkSettings& watermark);
