#version 450

#include "SrgbCurve.glsl"
#include "TintMain.glsl"
