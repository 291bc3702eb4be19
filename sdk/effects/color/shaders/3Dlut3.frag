#version 450

#include "LutImage.glsl"
#include "LutOutput8.glsl"
