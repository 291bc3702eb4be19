#version 450
#define TAPS 9
#include "BilateralFilterSample.glsl"
