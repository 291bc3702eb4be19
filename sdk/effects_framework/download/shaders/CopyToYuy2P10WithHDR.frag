#version 450
#define HDR_ENCODE
#define TEN_BIT_CODES
#include "CopyToYuy2.glsl"
