#version 450
#include "GpuCompositorBlend.glsl"

vec3 blendColor(vec4 cs, vec4 cd)
{
    return cs.rgb * cd.rgb + cs.rgb * (1.0 - cd.a) + cd.rgb * (1.0 - cs.a);
}
