#version 450

#include "LutImage.glsl"

const bool kRaiseNegatives = true;
#include "LutOutput16F.glsl"
