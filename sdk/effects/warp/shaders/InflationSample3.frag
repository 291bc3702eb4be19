#version 450
#define TAPS 3
#include "InflationSample.glsl"
