#version 450
#include "CopyToYuy2.glsl"
