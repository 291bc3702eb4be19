#version 450
#define TAPS 3
#include "Highpass1stPassSample.glsl"
