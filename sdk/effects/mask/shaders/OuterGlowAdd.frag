#version 450
#include "OuterGlow.glsl"

vec3 combine(vec3 background, vec3 glow)
{
    return background + glow;
}
