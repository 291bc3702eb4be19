#pragma once

#include "SVxRational.h"

// The picture size and sampling that timelines, requests and outputs agree on.
struct SVxVideoResolution {
    int width = 0;
    int height = 0;
    SVxRational pixelAspectRatio = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    int bitDepth = 0;
};
