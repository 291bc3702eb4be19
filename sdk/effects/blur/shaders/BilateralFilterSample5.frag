#version 450
#define TAPS 5
#include "BilateralFilterSample.glsl"
