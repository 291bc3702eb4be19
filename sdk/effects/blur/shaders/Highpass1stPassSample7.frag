#version 450
#define TAPS 7
#include "Highpass1stPassSample.glsl"
