#version 450
#define TAPS 11
#include "Highpass1stPassSample.glsl"
