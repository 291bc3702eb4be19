#version 450

#include "LutShapedCubeBlock.glsl"
#include "LutCube.glsl"
#include "LutShapedCube.glsl"

const bool kRaiseNegatives = false;
#include "LutOutput16F.glsl"
