#version 450

// An 8-bit output holds [0, 1] only, so the clamped quick transfer functions serve.
#include "SrgbFast.glsl"
#include "TintMain.glsl"
