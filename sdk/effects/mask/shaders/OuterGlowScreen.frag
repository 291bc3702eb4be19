#version 450
#include "OuterGlow.glsl"

vec3 combine(vec3 background, vec3 glow)
{
    return 1.0 - (1.0 - background) * (1.0 - glow);
}
