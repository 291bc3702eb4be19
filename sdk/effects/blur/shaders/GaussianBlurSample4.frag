#version 450
#define REACH 15
#include "GaussianBlurSample.glsl"
