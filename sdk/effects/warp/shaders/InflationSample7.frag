#version 450
#define TAPS 7
#include "InflationSample.glsl"
