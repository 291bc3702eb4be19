#version 450
#define TAPS 11
#include "BilateralFilterSample.glsl"
