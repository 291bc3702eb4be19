#pragma once

#include "CVxTransform.h"

#include <array>
#include <cstdint>

// How the wrapping filter moves, scales and rotates an image inside its own frame: anchor in
// image units (0.5, 0.5 the centre), translation in image widths and heights, rotation in degrees
// in square-pixel space. Plain value.
struct SVxStoryboardWrapping {
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    float scaleX = 1;
    float scaleY = 1;
    float rotationZ = 0;
    float transX = 0;
    float transY = 0;
};

// The texture coordinates (u, v) of the output's four corners (0, 1), (0, 0), (1, 1), (1, 0), in
// that order, for an image of the aspect (width over height, pixel aspect included) whose texture
// stores its rows bottom-up when rendered is set: the image moves as the values say, so its
// coordinates move the opposite way.
std::array<std::array<float, 2>, 4> VxStoryboardWrappingCorners(
    const SVxStoryboardWrapping& wrapping, float aspect, bool rendered);
