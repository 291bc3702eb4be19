#version 450
#define REACH 6
#include "GaussianBlurSample.glsl"
