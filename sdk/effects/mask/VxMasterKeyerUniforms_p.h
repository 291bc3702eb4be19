#pragma once

#include <array>

// What the master keyer's passes are given, worked out on the CPU in single precision so that the
// key does not depend on the compiler (the file is built without contraction).

// The key colour in the master passes' YUV plane and the wedge around it.
struct SVxChromaKeyUniforms {
    // Column-major: turns the key's chroma direction onto +U, and back.
    std::array<float, 4> uvRotMatrix {};
    std::array<float, 4> uvInvRotMatrix {};
    float keyChromaLength = 0;
    float keyLuma = 0;
    float softBorderWidth = 0;
    // Radians.
    float aperture = 0;
    float spillRemovalFactor = 0;
    float spillRemovalThreshold = 0;
};

// rgb is the key colour; softness the "Softeness Amendment", aperture in degrees, spill the spill
// removal intensity.
SVxChromaKeyUniforms VxChromaKeyUniforms(const float rgb[3], float softness, float apertureDegrees, float spill);

// The HSV box's centre: hue in degrees, the saturation left unnormalised (so that it does not sit
// where the shader puts the key colour's own pixels), value.
struct SVxHsvKeyCentre {
    float hue = 0;
    float saturation = 0;
    float value = 0;
};
SVxHsvKeyCentre VxHsvKeyCentre(const float rgb[3]);

// The shrink's taps at distances 2, 1 and 0 and their unnormalised sum.
struct SVxShrinkKernel {
    std::array<float, 3> weights {};
    float sum = 0;
};
SVxShrinkKernel VxShrinkKernel(float sigma);
