/*
 * Picks the normalising kernel that matches the frame's byte order. The last branch tests nothing,
 * so a planar frame has to arrive here already converted to RGBA.
 */
#include "VxcNormalizeFramePicture.h"

#include "VxPixelFormat.h"
#include "VxcNormalize.h"

void VxcNormalizeFramePicture(const std::uint8_t* pixels, int lineSize, int width, int height, int frameFormat,
    float* destination, const float mean[3], const float scale[3])
{
    if (frameFormat == VxPixelFormatARGB)
        VxcNormalizeArgb(pixels, lineSize, width, height, destination, mean, scale);
    else if (frameFormat == VxPixelFormatBGRA)
        VxcNormalizeBgra(pixels, lineSize, width, height, destination, mean, scale);
    else
        VxcNormalizeRgba(pixels, lineSize, width, height, destination, mean, scale);
}
