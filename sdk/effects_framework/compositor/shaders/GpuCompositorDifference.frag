#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"

vec3 blendChannels(vec3 s, vec3 d)
{
    return abs(d - s);
}
