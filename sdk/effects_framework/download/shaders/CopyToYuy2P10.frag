#version 450
#define TEN_BIT_CODES
#include "CopyToYuy2.glsl"
