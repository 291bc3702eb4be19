#version 450
#define TAPS 19
#include "Highpass1stPassSample.glsl"
