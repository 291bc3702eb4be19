#version 450

#include "PathMaskUniforms.glsl"
#include "PathMask.glsl"

layout(location = 0) in vec2 vMaskCoord;
layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = u.color * replacingCoverage(vMaskCoord);
}
