#pragma once

#include <array>

// The camera of the fit, in pixels: principal point and focal lengths.
struct SVxPinholeCamera {
    float cx = 0;
    float cy = 0;
    float fx = 0;
    float fy = 0;
};

// Principal point at the image's centre, focal lengths from the vertical field of view in degrees.
SVxPinholeCamera cameraFromFov(const std::array<unsigned, 2>& imageSize, float verticalFov);
