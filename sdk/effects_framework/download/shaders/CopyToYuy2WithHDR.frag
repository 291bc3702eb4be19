#version 450
#define HDR_ENCODE
#include "CopyToYuy2.glsl"
