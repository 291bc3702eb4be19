#version 450
#define TAPS 11
#include "InflationSample.glsl"
