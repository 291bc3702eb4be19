#pragma once

#include "SVxHumanDetectionRequest.h"
#include "SVxPdmFitOptions.h"

#include <array>

// What one detectAll call works with: the request, the frame's geometry and what is to be run.
struct SVxDetectionSetup {
    SVxHumanDetectionRequest request;
    int width = 0;
    int height = 0;
    std::array<unsigned, 2> orientedSize {}; // width and height once displayed
    int rotation = 0; // display rotation code 0 to 3
    bool flip = false;
    SVxPdmFitOptions fitOptions;
    float proxyRatio = 1.0f;
    bool needFaces = false;
    bool needAvatar = false;
    bool needSegmentation = false;
    bool needHands = false;
};
