#version 450
#define TAPS 15
#include "InflationSample.glsl"
