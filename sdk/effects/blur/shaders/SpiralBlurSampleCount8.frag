#version 450
#define SAMPLES 8
#define TAP(at) texture(texSampler, at)
#include "SpiralBlurArc.glsl"
