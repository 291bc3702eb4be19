#pragma once

#include <cstdint>

// The parameter ids of "gpu_transform2d". Anchor and translation are in the input's display
// coordinates (or in half picture sizes with VxTransform2DNormalizedParam); texture parameters
// are in texture coordinates, 0 to 1 across the picture.
enum EVxTransform2DParam : std::int32_t {
    VxTransform2DScaleXParam = 100,
    VxTransform2DScaleYParam = 200,
    // Degrees about the z, x and y axes.
    VxTransform2DRotationParam = 300,
    VxTransform2DRotationXParam = 310,
    VxTransform2DRotationYParam = 320,
    VxTransform2DAnchorXParam = 400,
    VxTransform2DAnchorYParam = 500,
    VxTransform2DTransXParam = 600,
    VxTransform2DTransYParam = 700,
    VxTransform2DOpacityParam = 800,
    // 0 clamp to edge, 1 mirrored repeat, 2 repeat.
    VxTransform2DTexWrapModeParam = 900,
    VxTransform2DTexAnchorXParam = 1000,
    VxTransform2DTexAnchorYParam = 1100,
    VxTransform2DTexScaleXParam = 1200,
    VxTransform2DTexScaleYParam = 1300,
    VxTransform2DTexRotationParam = 1400,
    VxTransform2DTexTransXParam = 1500,
    VxTransform2DTexTransYParam = 1600,
    // Straight RGBA around the picture.
    VxTransform2DBackgroundParam = 1700,
    // The clip region in output coordinates from -1 to 1, y up.
    VxTransform2DClipLeftParam = 1800,
    VxTransform2DClipTopParam = 1900,
    VxTransform2DClipRightParam = 2000,
    VxTransform2DClipBottomParam = 2100,
    // Build mipmaps of the input and sample them.
    VxTransform2DMultisampleParam = 2200,
    VxTransform2DNormalizedParam = 2300,
    // The translation places the anchor instead of moving it.
    VxTransform2DRefImageCenterParam = 2400,
};
