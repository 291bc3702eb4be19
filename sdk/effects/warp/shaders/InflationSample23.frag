#version 450
#define TAPS 23
#include "InflationSample.glsl"
