#version 450

#define STORYBOARD_PATTERN
#include "StoryboardItem.glsl"

layout(location = 0) in vec2 vContentCoord;
layout(location = 1) in float vCoverage;
layout(location = 2) in vec2 vPatternCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D content;
layout(binding = 2) uniform sampler2D patternImage;

void main()
{
    vec4 color = texture(content, vContentCoord);
    color = patterned(color, texture(patternImage, vPatternCoord).r);
    fragColor = itemColor(color, vCoverage);
}
