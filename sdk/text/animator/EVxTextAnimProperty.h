#pragma once

#include <cstdint>

// The glyph properties an animator may change, the keys of its property map and of a glyph's
// animation state. Every value but the transform is read as a float.
enum EVxTextAnimProperty : std::int32_t {
    VxTextAnimTransform = 0, // a CVxMatrix4x4; character animation only
    VxTextAnimAnchorX = 1,
    VxTextAnimAnchorY = 2,
    VxTextAnimAnchorZ = 3,
    VxTextAnimScaleX = 4,
    VxTextAnimScaleY = 5,
    VxTextAnimScaleZ = 6,
    VxTextAnimSkew = 7, // degrees
    VxTextAnimSkewAxis = 8, // degrees
    VxTextAnimRotationX = 9, // degrees
    VxTextAnimRotationY = 10,
    VxTextAnimRotationZ = 11,
    VxTextAnimTransX = 12,
    VxTextAnimTransY = 13,
    VxTextAnimTransZ = 14,
    VxTextAnimOpacity = 15,
    VxTextAnimFillColorRed = 16,
    VxTextAnimFillColorGreen = 17,
    VxTextAnimFillColorBlue = 18,
    VxTextAnimOutlineColorRed = 19,
    VxTextAnimOutlineColorGreen = 20,
    VxTextAnimOutlineColorBlue = 21,
    VxTextAnimBlurHorizontal = 22,
    VxTextAnimBlurVertical = 23,
};
