#version 450
#define SAMPLES 16
#define TAP(at) texture(texSampler, at)
#include "SpiralBlurArc.glsl"
