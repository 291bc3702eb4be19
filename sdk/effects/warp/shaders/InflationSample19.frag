#version 450
#define TAPS 19
#include "InflationSample.glsl"
