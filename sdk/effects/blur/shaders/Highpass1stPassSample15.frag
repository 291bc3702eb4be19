#version 450
#define TAPS 15
#include "Highpass1stPassSample.glsl"
