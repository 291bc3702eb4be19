#pragma once

#include "SVxImagePosition.h"

#include <cstdint>

// How a caption's scene is seen on the frame: an orthographic volume, or a perspective view from
// eyeDistance in front of the text plane, onto the frame's pixels (area). Plain value.
struct SVxTextCamera {
    std::int32_t perspective = 0;
    float nearPlane = -1;
    float farPlane = 1;
    float left = -1;
    float right = 1;
    float bottom = -1;
    float top = 1;
    float eyeDistance = 1;
    float fovY = 45; // degrees
    float aspect = 1; // width over height
    SVxImagePosition area { 0, 0, 0, 0 };
};
