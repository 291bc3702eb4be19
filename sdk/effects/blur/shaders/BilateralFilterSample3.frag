#version 450
#define TAPS 3
#include "BilateralFilterSample.glsl"
