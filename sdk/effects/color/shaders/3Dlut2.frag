#version 450

#include "LutShapedCubeBlock.glsl"
#include "LutCube.glsl"
#include "LutShapedCube.glsl"
#include "LutOutput8.glsl"
