#version 450
#define REACH 3
#include "GaussianBlurSample.glsl"
