#version 450
#define TAPS 23
#include "Highpass1stPassSample.glsl"
