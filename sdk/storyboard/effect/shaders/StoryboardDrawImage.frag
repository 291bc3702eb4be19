#version 450

#include "StoryboardItem.glsl"

layout(location = 0) in vec2 vContentCoord;
layout(location = 1) in float vCoverage;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D content;

void main()
{
    vec4 color = texture(content, vContentCoord);
    fragColor = itemColor(color, vCoverage);
}
