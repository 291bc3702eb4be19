#version 450

#include "PathMaskUniforms.glsl"

layout(location = 0) out vec4 fragColor;

// Tiles the path covers whole need no mask.
void main()
{
    fragColor = u.color;
}
