/*
 * Derives one focal length from the image height and field of view, and uses it for both axes.
 */
#include "SVxPinholeCamera.h"

#include <cmath>

SVxPinholeCamera cameraFromFov(const std::array<unsigned, 2>& imageSize, float verticalFov)
{
    const float height = float(imageSize[1]);
    // At 90 degrees the tangent is 1, so a height of 480 gives 240.
    const float focal = height * 0.5f / std::tan(verticalFov * 0.5f * 3.1415927f / 180.0f);
    return { float(imageSize[0]) * 0.5f, height * 0.5f, focal, focal };
}
