#version 450
#define REACH 9
#include "GaussianBlurSample.glsl"
