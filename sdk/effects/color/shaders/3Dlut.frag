#version 450

#include "LutUniformCubeBlock.glsl"
#include "LutCube.glsl"
#include "LutUniformCube.glsl"
#include "LutOutput8.glsl"
