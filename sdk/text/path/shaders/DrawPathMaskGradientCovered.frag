#version 450

#include "PathMaskUniforms.glsl"
#include "PathMaskGradient.glsl"

layout(location = 1) in vec3 vPath;
layout(location = 0) out vec4 fragColor;

// Tiles the path covers whole need no mask.
void main()
{
    fragColor = gradientColor(vPath);
}
