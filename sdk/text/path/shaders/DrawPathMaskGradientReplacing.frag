#version 450

#include "PathMaskUniforms.glsl"
#include "PathMask.glsl"
#include "PathMaskGradient.glsl"

layout(location = 0) in vec2 vMaskCoord;
layout(location = 1) in vec3 vPath;
layout(location = 0) out vec4 fragColor;

void main()
{
    fragColor = gradientColor(vPath) * replacingCoverage(vMaskCoord);
}
