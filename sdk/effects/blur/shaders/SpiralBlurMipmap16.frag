#version 450
#define SAMPLES 16
// Coarser levels the farther the tap lies from the centre.
#define TAP(at) textureLod(texSampler, at, distance(u.center, at) / 0.2)
#include "SpiralBlurArc.glsl"
