#version 450

#include "LutUniformCubeBlock.glsl"
#include "LutCube.glsl"
#include "LutUniformCube.glsl"

const bool kRaiseNegatives = false;
#include "LutOutput16F.glsl"
