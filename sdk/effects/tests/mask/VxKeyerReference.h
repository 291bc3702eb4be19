#pragma once

#include "SCpuImage.h"

// The master keyer on the CPU: each mode's pixel arithmetic as its shader takes it, the blending
// that premultiplies, the 8-bit stores between passes and the two shrink passes, in single
// precision (the file is built without contraction).
struct SKeyerSetup {
    RgbaF key { 0, 1, 0, 1 };
    int mode = 0;
    bool spill = false;
    bool noPremultiply = false;
    float softness = 0;
    float spillIntensity = 0.25f;
    float shrink = 0;
    float aperture = 90;
    float satWidth = 0.2f;
    float valWidth = 0.2f;
    float hueRollOff = 0;
    float satRollOff = 0;
    float valRollOff = 0;
    float rgbSoftness = 0;
};

SCpuImage KeyerReference(const SCpuImage& input, const SKeyerSetup& setup, bool eightBit);
