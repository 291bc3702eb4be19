#version 450
#include "GpuCompositorBlend.glsl"
#include "GpuCompositorSeparable.glsl"

vec3 blendChannels(vec3 s, vec3 d)
{
    return clamp(2.0 * s + d - 1.0, 0.0, 1.0);
}
